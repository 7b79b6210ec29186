/*
 * Lays out the project, background and text colour controls and copies their state into the public
 * members, which other code reads instead of the controls. ReadValues is the one place where that
 * copying happens; the name, extension and check box handlers call it before they act, and so does
 * validatePage, so the members are current when the wizard moves on. The folder and home page
 * labels are derived from the name and extension and are recomputed on each change of either.
 */
#include "web/CCreateWeb1.h"

#include "controls/Cp1252Validator.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "store/StoreGlobals.h"
#include "util/PathUtil.h"
#include "web/CColorPickerButton.h"
#include "web/WebPageSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The initial -1 makes the picker follow its default colour until one is set. 40 swatches in 4
// rows make 10 columns.
CColorPickerButton* MakePicker(QWidget* parent)
{
    return new CColorPickerButton(40, 4, static_cast<COLORREF>(-1), QSize(18, 18), QStringLiteral("Default"),
        QStringLiteral("Custom..."), parent);
}

} // namespace

CCreateWeb1::CCreateWeb1(QWidget* parent)
    : QWizardPage(parent)
{
    setTitle(QStringLiteral("Create a family reunion webpage"));
    auto* layout = new QVBoxLayout(this);

    auto* project
        = new QGroupBox(QStringLiteral("Enter a project name for the website you want to create"), this);
    auto* projectLayout = new QFormLayout(project);
    auto* nameRow = new QHBoxLayout;
    m_pName = new QLineEdit(project);
    m_pName->setObjectName(QStringLiteral("IDC_PROJECT_NAME"));
    m_pName->setMaxLength(kProjectNameMax);
    // The validator is a child of the line edit and is deleted with it.
    m_pName->setValidator(new Cp1252Validator(m_pName));
    nameRow->addWidget(m_pName);
    nameRow->addWidget(new QLabel(QStringLiteral("(i.e. smith)"), project));
    projectLayout->addRow(nameRow);
    m_pExtension = new QComboBox(project);
    m_pExtension->addItems({ QStringLiteral(".htm"), QStringLiteral(".html") });
    auto* extensionLabel = new QLabel(QStringLiteral("&Extension for html files"), project);
    extensionLabel->setBuddy(m_pExtension);
    projectLayout->addRow(extensionLabel, m_pExtension);
    m_pFolder = new QLabel(project);
    // These labels show text built from what the user types; as plain text, a name such as <b> is
    // shown literally instead of being taken as markup.
    m_pFolder->setTextFormat(Qt::PlainText);
    m_pHomePage = new QLabel(project);
    m_pHomePage->setTextFormat(Qt::PlainText);
    projectLayout->addRow(m_pFolder);
    projectLayout->addRow(m_pHomePage);
    layout->addWidget(project);

    auto* background = new QGroupBox(QStringLiteral("Background"), this);
    auto* backgroundLayout = new QFormLayout(background);
    m_pBackPicker = MakePicker(background);
    auto* backLabel = new QLabel(QStringLiteral("&Select background color"), background);
    backLabel->setBuddy(m_pBackPicker);
    backgroundLayout->addRow(backLabel, m_pBackPicker);
    m_pUseBackImage = new QCheckBox(QStringLiteral("Use background &image"), background);
    backgroundLayout->addRow(m_pUseBackImage);
    auto* imageRow = new QHBoxLayout;
    m_pBackImage = new QLineEdit(background);
    m_pBackImage->setMaxLength(kBackImageMax);
    m_pBackImage->setValidator(new Cp1252Validator(m_pBackImage));
    m_pBrowse = new QPushButton(QStringLiteral("&Browse"), background);
    imageRow->addWidget(m_pBackImage);
    imageRow->addWidget(m_pBrowse);
    backgroundLayout->addRow(imageRow);
    layout->addWidget(background);

    auto* colors = new QGroupBox(QStringLiteral("Text colors"), this);
    auto* colorsLayout = new QFormLayout(colors);
    m_pHeadingPicker = MakePicker(colors);
    m_pTextPicker = MakePicker(colors);
    auto* headingLabel = new QLabel(QStringLiteral("&Header text color"), colors);
    headingLabel->setBuddy(m_pHeadingPicker);
    auto* textLabel = new QLabel(QStringLiteral("&Regular text color"), colors);
    textLabel->setBuddy(m_pTextPicker);
    colorsLayout->addRow(headingLabel, m_pHeadingPicker);
    colorsLayout->addRow(textLabel, m_pTextPicker);
    layout->addWidget(colors);

    // Connected last because the handlers reach ReadValues, which uses the edits, the combo box,
    // the check box and all three pickers. The addItems call above already moves the combo box
    // from index -1 to 0, which would run a handler while later controls were still null.
    connect(m_pName, &QLineEdit::textChanged, this, &CCreateWeb1::ShowDerivedNames);
    connect(m_pExtension, &QComboBox::currentIndexChanged, this, &CCreateWeb1::ShowDerivedNames);
    connect(m_pUseBackImage, &QCheckBox::toggled, this, &CCreateWeb1::OnUseBackImage);
    connect(m_pBrowse, &QPushButton::clicked, this, &CCreateWeb1::OnBrowse);
}

CCreateWeb1::~CCreateWeb1() = default;

void CCreateWeb1::initializePage()
{
    m_clrBack = kInitialBack;
    m_clrText = kInitialText;
    m_clrHeading = kInitialHeading;
    const struct {
        CColorPickerButton* picker;
        COLORREF color;
    } pickers[]
        = { { m_pBackPicker, m_clrBack }, { m_pTextPicker, m_clrText }, { m_pHeadingPicker, m_clrHeading } };
    // Both calls are needed: the first sets what the "Default" entry goes back to, the second the
    // colour shown, even if another was picked before. Each initialisation thus starts from the
    // initial colours. Neither call emits colorChanged.
    for (const auto& p : pickers) {
        p.picker->SetDefaultColor(p.color);
        p.picker->SetColor(p.color);
    }
    m_pName->setText(m_strProjectName);
    // Only 1 selects .html; every other value falls back to .htm.
    m_pExtension->setCurrentIndex(m_nExtension == 1 ? 1 : 0);
    m_pBackImage->setText(m_strBackImage);
    m_pUseBackImage->setChecked(m_bUseBackImage != 0);
    // Called directly because the controls signal only when their value changes: an empty name set
    // on an empty edit, or a clear box left clear, would leave the labels and the enabled states
    // unset.
    ShowDerivedNames();
    OnUseBackImage();
}

// Disabled controls are read as well, so the members hold both the background colour and the
// picture path whichever of them is in use. The choice between them is m_bUseBackImage, kept as 1
// or 0.
void CCreateWeb1::ReadValues()
{
    m_strProjectName = m_pName->text();
    m_nExtension = m_pExtension->currentIndex() == 1 ? 1 : 0;
    m_strBackImage = m_pBackImage->text();
    m_bUseBackImage = m_pUseBackImage->isChecked() ? 1 : 0;
    m_clrBack = m_pBackPicker->GetColor();
    m_clrText = m_pTextPicker->GetColor();
    m_clrHeading = m_pHeadingPicker->GetColor();
}

void CCreateWeb1::ShowDerivedNames()
{
    // Read first so that the labels follow the change that caused the call: with "smith" typed and
    // the second extension selected, HomePageName gets "smith" and ".html".
    ReadValues();
    const QString extension = m_nExtension == 1 ? QStringLiteral(".html") : QStringLiteral(".htm");
    m_pFolder->setText(ProjectFolderPath(g_szReunionDir, m_strProjectName));
    m_pHomePage->setText(HomePageName(m_strProjectName, extension));
}

void CCreateWeb1::OnUseBackImage()
{
    ReadValues();
    // The colour and the picture exclude each other: exactly one side can be edited at a time. The
    // side switched off keeps its value and shows it again when switched back.
    m_pBackPicker->setEnabled(!m_bUseBackImage);
    m_pBackImage->setEnabled(m_bUseBackImage);
    m_pBrowse->setEnabled(m_bUseBackImage);
}

void CCreateWeb1::OnBrowse()
{
    // An empty path leaves the field as it was. Otherwise setText replaces the whole field, and
    // the member follows at the next ReadValues.
    const QString path
        = KfFileDialog::getOpenFileName(this, QStringLiteral("Select GIF image for background"),
            QStringLiteral("*.gif"), QStringLiteral("GIF files|*.gif||"), QStringLiteral("gif"));
    if (path.isEmpty())
        return;
    // The file keeps its own name; only a missing or other extension changes.
    m_pBackImage->setText(ForceExtension(path, QStringLiteral("gif")));
}

bool CCreateWeb1::validatePage()
{
    ReadValues();
    // An empty string means the name is acceptable; otherwise the string is the message to show.
    // Returning false keeps the wizard on this page, with the focus put in the name field for
    // another try.
    const QString problem = ProjectNameProblem(m_strProjectName);
    if (problem.isEmpty())
        return true;
    KfMessageBox::show(this, problem);
    m_pName->setFocus();
    return false;
}
