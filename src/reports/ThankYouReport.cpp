/*
 * Builds the thank-you letter and the settings behind it. Keys ties the stored section to the
 * fields, DialogSettings prepares the values offered for editing, and Build hands RunBuild a begin
 * step and a body step that ends in PrintLetter. The letter's texts come from the settings, while
 * the logo, title and return address come from the reunion contacts. PrintLetter narrows the
 * document's shared text rectangle while the letterhead stands beside a logo and must widen it
 * again before the letter itself.
 */
#include "reports/ThankYouReport.h"

#include "print/PrintDoc.h"
#include "reports/LetterBody.h"
#include "reports/ReunionContacts.h"
#include "util/CIniFile.h"
#include "util/DateTime.h"

namespace {

constexpr int kPointSize = 12;

const QString kIncludeLogo = QStringLiteral("IncludeLogo");
const QString kReturnAddress = QStringLiteral("ReturnAddress");
const QString kName = QStringLiteral("Name");
const QString kBody = QStringLiteral("Body");
const QString kSalutation = QStringLiteral("Salutation");
const QString kSignature = QStringLiteral("Signature");
const QString kTitle = QStringLiteral("Title");

} // namespace

CThankYouSettings::CThankYouSettings()
    : CSettingsOf(DefaultReportFont(kPointSize))
{
}

void CThankYouSettings::Keys(CSettingsKeys& keys)
{
    keys.Int(QStringLiteral("PrintTo"), m_nPrintTo);
    keys.Int(kIncludeLogo, m_bIncludeLogo);
    keys.Int(kReturnAddress, m_bReturnAddress);
    keys.Text(kName, m_strName);
    keys.Note(kBody, m_strBody);
    keys.Text(kSalutation, m_strSalutation);
    keys.Text(kSignature, m_strSignature);
    keys.Text(kTitle, m_strTitle);
    keys.Font(QString(), m_font);
}

QString CThankYouSettings::DefaultBody()
{
    return QStringLiteral("I just wanted to thank you for all your help with our reunion.")
        + QStringLiteral("  Everyone seemed to have a great time.  I hope you enjoyed yourself as well.")
        + QStringLiteral("  Your assistance was a big contribution to the success of our reunion.")
        + QStringLiteral("  I hope we are able to work together again soon.");
}

// ---------------------------------------------------------------------------

CThankYouReport::CThankYouReport()
    : CReportWith(QString::fromLatin1(kSection), QString(), PrintToText)
{
}

// The body stays empty in these defaults; only DialogSettings fills in the standard text.
CThankYouSettings CThankYouReport::DefaultSettings() const
{
    return CThankYouSettings();
}

std::unique_ptr<CReportSettings> CThankYouReport::DialogSettings() const
{
    auto values = std::make_unique<CThankYouSettings>(DefaultSettings());
    // The order matters: the default body goes in before Load so that a stored one can replace it,
    // while the name and the target are set after Load so that stored values cannot bring back the
    // last recipient or another output.
    values->m_strBody = CThankYouSettings::DefaultBody();
    values->Load(CIniFile(CPrintDoc::SettingsFile()), Section());
    values->m_strName.clear();
    values->m_nPrintTo = PrintToScreen;
    return values;
}

bool CThankYouReport::Build(CPrintDoc* pDoc)
{
    BuildSteps steps;
    steps.begin = [this, pDoc] {
        BeginLetter(pDoc);
        return true;
    };
    // There is one letter and no walk through families, so the wait and selection arguments go
    // unused.
    steps.body = [this](CReportWait&, CReportSelection*) { PrintLetter(); };
    return RunBuild(pDoc, steps);
}

void CThankYouReport::PrintLetter()
{
    CLetterBody body(*m_pDoc);
    m_pDoc->SetJust(pagerec::kJustUpdateCP);
    body.ToLeftEdge();

    const CContactsRecord contacts = ReadReunionContacts();
    const CThankYouSettings& s = Settings();

    // With a logo the letterhead stands right of it, two average characters
    // away.
    const int left = m_pDoc->m_rcText.left;
    // The flags are ints and only the value 1 turns them on. The logo also needs a name in the
    // contacts; without one the letterhead keeps the full width.
    const bool withLogo = s.m_bIncludeLogo == 1 && !contacts.m_strLogo.isEmpty();
    RECT logo { left, m_pDoc->m_rcText.top, left, m_pDoc->m_rcText.top };
    if (withLogo) {
        logo = body.FitLogo(contacts.m_strLogo);
        body.PutLogo(logo, contacts.m_strLogo);
        // With left at 100, a logo 200 wide and an average character of 10, the letterhead starts
        // at 100 + 200 + 20 = 320.
        m_pDoc->m_rcText.left += logo.width() + 2 * m_pDoc->m_Fonts[1].m_nAveCharWidth;
    }

    // Every letterhead line starts at the (moved) left edge, the return
    // address too when there is no title.
    body.ToLeftEdge();
    if (!contacts.m_strTitle.isEmpty()) {
        // The title alone is in font 0; font 1 is set again for the address and the rest of the
        // letter.
        m_pDoc->SetFont(0);
        body.Paragraph(contacts.m_strTitle, 1);
        m_pDoc->SetFont(1);
    }
    if (s.m_bReturnAddress == 1 && !contacts.m_strReturnAddress.isEmpty())
        body.Paragraph(contacts.m_strReturnAddress, 1);

    if (withLogo) {
        // The old edge comes back first, so that the letter runs under the logo at full width. The
        // target is the logo's lower edge: top 100 and height 150 give 250.
        m_pDoc->m_rcText.left = left;
        body.SkipDownTo(m_pDoc->m_rcText.top + logo.height());
    }

    body.Breaks(1);
    body.Paragraph(GetToday(DATESTYLE_MONTH_D_YYYY), 2);
    body.Paragraph(QStringLiteral("Dear ") + s.m_strName + QLatin1Char(','), 2);
    body.Paragraph(s.m_strBody, 2);
    // The larger count after the salutation leaves the room for a handwritten signature above the
    // typed name.
    body.Paragraph(s.m_strSalutation, 5);
    body.Paragraph(s.m_strSignature, 1);
    body.Paragraph(s.m_strTitle);
}
