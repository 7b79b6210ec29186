/*
 * Builds the settings dialog for award certificates on top of the general report settings dialog.
 * The constructor creates the fields and buttons and registers each text field with the data
 * exchange, which pairs it with a member of the settings. Those settings are held by reference, so
 * whatever the dialog takes back lands in the caller's object. The calendar button works on the
 * date field alone, while the font buttons work on the settings directly.
 */
#include "reports/ui/CertificateReportDlg.h"

#include "controls/ButtonBitmaps.h"
#include "controls/CCalendarPopup.h"
#include "controls/COXBitmapButton.h"
#include "controls/DataExchange.h"
#include "controls/ModalRun.h"
#include "reports/CertificateReport.h"
#include "reports/CertificateSettings.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The pointer from qPrintable is good only until the end of this statement, so the name can be
// used only during the call.
QLineEdit* Entry(QWidget* parent, int maxLen, int id)
{
    return NewEntry(parent, maxLen, qPrintable(CReportSettingsDlg::ControlName(id)));
}

} // namespace

// In the setup, the empty strings, the 0 and the false are what leave out the filter group, the
// output targets and the page layout. The settings must outlive the dialog, which keeps a
// reference to them.
CCertificateReportDlg::CCertificateReportDlg(CCertificateSettings& values, QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Award Certificates"), IDD, QString::fromLatin1(CCertificateReport::kSection),
            QString(), QString(), QString(), 0, false },
        values, parent)
    , m_certificate(values)
{
    // Each certificate is a new one: the award and the recipient start
    // empty, while the date and the signer carry over.
    m_certificate.m_strAward.clear();
    // Both texts are emptied in the caller's object right here, before the dialog is shown, so
    // cancelling does not bring the old ones back.
    m_certificate.m_strName.clear();

    m_pAward = Entry(this, CCertificateSettings::kMaxAward, IDC_AWARD);
    m_pName = Entry(this, CCertificateSettings::kMaxName, IDC_NAME);
    m_pDate = Entry(this, CCertificateSettings::kMaxDate, IDC_DATE);
    m_pSignature = Entry(this, CCertificateSettings::kMaxSignature, IDC_SIGNATURE);
    m_pSignerTitle = Entry(this, CCertificateSettings::kMaxSignerTitle, IDC_SIGNER_TITLE);
    m_pCalendar = new COXBitmapButton(QStringLiteral("\nCalendar"), this);
    m_pCalendar->setObjectName(ControlName(IDC_CALENDAR));
    // Each limit is the same constant the field was created with, so the field and the exchange
    // agree on the length.
    const struct {
        QLineEdit* edit;
        QString* value;
        int maxLen;
    } texts[] = {
        { m_pAward, &m_certificate.m_strAward, CCertificateSettings::kMaxAward },
        { m_pName, &m_certificate.m_strName, CCertificateSettings::kMaxName },
        { m_pDate, &m_certificate.m_strDate, CCertificateSettings::kMaxDate },
        { m_pSignature, &m_certificate.m_strSignature, CCertificateSettings::kMaxSignature },
        { m_pSignerTitle, &m_certificate.m_strSignerTitle, CCertificateSettings::kMaxSignerTitle },
    };
    for (const auto& t : texts)
        exchange().Text(t.edit, t.value, t.maxLen);
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // open the calendar instead of pressing OK.
    m_pCalendar->setAutoDefault(false);
    connect(m_pCalendar, &QPushButton::clicked, this, &CCertificateReportDlg::OnCalendar);

    auto* grid = new QGridLayout;
    int row = 0;
    // Each entry takes two grid rows, the caption above its field. The first call puts the caption
    // in row 0 and the field in row 1, and leaves row at 2; the date, third, gets rows 4 and 5. A
    // field with nothing beside it spans both columns.
    auto addRow = [&](const char* caption, QLineEdit* entry, QWidget* beside = nullptr) {
        auto* label = new QLabel(QString::fromLatin1(caption), this);
        label->setBuddy(entry);
        grid->addWidget(label, row++, 0, 1, 2);
        grid->addWidget(entry, row, 0, 1, beside ? 1 : 2);
        if (beside)
            grid->addWidget(beside, row, 1);
        ++row;
    };
    addRow("&Award (ie. Newest Family Member, Sack Race Champ, etc)", m_pAward);
    addRow("&Recipient name (can leave blank to fill in by hand)", m_pName);
    addRow("Award &date", m_pDate, m_pCalendar);
    addRow("&Name of person who will sign the certificate", m_pSignature);
    addRow("&Title of person who will sign the certificate (ie. Reunion Chairman)", m_pSignerTitle);
    ownArea()->addLayout(grid);

    // The base's font button is the text font; the award and name fonts go
    // under it.
    control(IDC_FONT)->setText(QStringLiteral("Text &font"));
    m_pAwardFont = new QPushButton(QStringLiteral("A&ward font"), this);
    m_pAwardFont->setObjectName(ControlName(IDC_AWARD_FONT));
    m_pNameFont = new QPushButton(QStringLiteral("Na&me font"), this);
    m_pNameFont->setObjectName(ControlName(IDC_NAME_FONT));
    InsertBelowFont({ m_pAwardFont, m_pNameFont });
    connect(m_pAwardFont, &QPushButton::clicked, this, &CCertificateReportDlg::OnAwardFont);
    connect(m_pNameFont, &QPushButton::clicked, this, &CCertificateReportDlg::OnNameFont);
}

// Defined for this class itself, so that InitAndRunModal gets the concrete type, which has its own
// Seam.
int CCertificateReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}

void CCertificateReportDlg::OnInitDialog()
{
    m_pCalendar->LoadBitmap(IDB_CALENDAR, ButtonTransparentColor());
    m_pCalendar->SetToolTip(true);
    m_pCalendar->SetHorizontalAlignment(Qt::AlignHCenter);
    m_pCalendar->SetVerticalAlignment(Qt::AlignTop);
    CReportSettingsDlg::OnInitDialog();
}

// Knows the five text fields only; other identifiers, such as those of the buttons, give null.
QLineEdit* CCertificateReportDlg::edit(int id) const
{
    switch (id) {
    case IDC_AWARD:
        return m_pAward;
    case IDC_NAME:
        return m_pName;
    case IDC_DATE:
        return m_pDate;
    case IDC_SIGNATURE:
        return m_pSignature;
    case IDC_SIGNER_TITLE:
        return m_pSignerTitle;
    default:
        return nullptr;
    }
}

// The picked day goes into the field, not into the settings; it gets there with the other texts
// through the exchange.
void CCertificateReportDlg::OnCalendar()
{
    CCalendarPopup::PickDateForEdit(m_pDate);
}

// Passes the settings' own font member to the base, so a chosen font does not wait for the
// exchange as the texts do.
void CCertificateReportDlg::OnAwardFont()
{
    ChooseFont(m_certificate.m_fontAward);
}

void CCertificateReportDlg::OnNameFont()
{
    ChooseFont(m_certificate.m_fontName);
}
