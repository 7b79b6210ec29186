/*
 * Lays out the second page and moves its answers between the controls and the public members.
 * initializePage fills the controls from the members, so values set there beforehand appear as
 * presets; ReadValues copies the other way, and runs both when the page is left backwards and when
 * it is accepted.
 */
#include "web/CCreateWeb2.h"

#include "controls/CWordProcEdit.h"
#include "controls/Cp1252Validator.h"
#include "controls/PictureFileDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CCreateWeb2::CCreateWeb2(QWidget* parent)
    : QWizardPage(parent)
{
    setTitle(QStringLiteral("Create a family reunion webpage"));
    auto* layout = new QVBoxLayout(this);

    auto* titleLabel = new QLabel(QStringLiteral("&Title of webpage"), this);
    m_pTitle = new QLineEdit(this);
    m_pTitle->setMaxLength(kTitleMax);
    m_pTitle->setValidator(new Cp1252Validator(m_pTitle));
    titleLabel->setBuddy(m_pTitle);
    layout->addWidget(titleLabel);
    layout->addWidget(m_pTitle);

    auto* introLabel = new QLabel(QStringLiteral("&Introduction"), this);
    m_editIntro = new CWordProcEdit(this);
    m_editIntro->setMaxLength(kIntroductionMax);
    introLabel->setBuddy(m_editIntro);
    layout->addWidget(introLabel);
    layout->addWidget(m_editIntro);

    auto* includes = new QGridLayout;
    // The order schedule, location, lodging, address, phone, email is shared with the flags arrays
    // in initializePage and ReadValues; a change here must be made in both of them too.
    const char* texts[6] = { "Reunion &schedule", "&Reunion location", "&Lodging information",
        "Contact &address", "Contact &phone number", "Contact &email address" };
    for (int i = 0; i < 6; ++i) {
        m_pIncludes[i] = new QCheckBox(QString::fromLatin1(texts[i]), this);
        // Fills column by column, three to a column: index 4, the phone number, lands in row 1 of
        // column 1, counted from 0.
        includes->addWidget(m_pIncludes[i], i % 3, i / 3);
    }
    layout->addLayout(includes);

    auto* picture = new QGroupBox(QStringLiteral("Family picture for web page"), this);
    auto* pictureRow = new QHBoxLayout(picture);
    m_pPicture = new QLineEdit(picture);
    m_pPicture->setMaxLength(kPictureMax);
    m_pPicture->setValidator(new Cp1252Validator(m_pPicture));
    m_pBrowse = new QPushButton(QStringLiteral("&Browse"), picture);
    pictureRow->addWidget(m_pPicture);
    pictureRow->addWidget(m_pBrowse);
    layout->addWidget(picture);

    connect(m_pBrowse, &QPushButton::clicked, this, &CCreateWeb2::OnBrowse);
}

CCreateWeb2::~CCreateWeb2() = default;

void CCreateWeb2::initializePage()
{
    // A preset title may be longer than the field allows; one of 120 characters is cut to its
    // first 100.
    m_pTitle->setText(m_strTitle.left(kTitleMax));
    m_editIntro->setText(m_strIntroduction);
    const int flags[6] = { m_bSchedule, m_bLocation, m_bLodging, m_bAddress, m_bPhone, m_bEmail };
    for (int i = 0; i < 6; ++i)
        m_pIncludes[i]->setChecked(flags[i] != 0);
    m_pPicture->setText(m_strPicture);
}

// QWizard calls this on Back and initializePage on the next entry. That refills the controls from
// the members, so without this read the older values would replace what was typed.
void CCreateWeb2::cleanupPage()
{
    ReadValues();
}

void CCreateWeb2::ReadValues()
{
    m_strTitle = m_pTitle->text();
    m_strIntroduction = m_editIntro->text().left(kIntroductionMax);
    // Pointers, so that the loop writes into the members themselves.
    int* flags[6] = { &m_bSchedule, &m_bLocation, &m_bLodging, &m_bAddress, &m_bPhone, &m_bEmail };
    for (int i = 0; i < 6; ++i)
        *flags[i] = m_pIncludes[i]->isChecked() ? 1 : 0;
    m_strPicture = m_pPicture->text();
}

void CCreateWeb2::OnBrowse()
{
    // An empty path keeps the present picture.
    const QString path = ChoosePictureFile(this, QStringLiteral("Select Family Photo"));
    if (!path.isEmpty())
        m_pPicture->setText(path);
}

// Accepts any input; its work is to bring the members up to date before Finish ends the wizard.
bool CCreateWeb2::validatePage()
{
    ReadValues();
    return true;
}
