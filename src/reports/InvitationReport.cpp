#include "reports/InvitationReport.h"

#include "print/PrintDoc.h"
#include "records/CContactsRecord.h"
#include "records/CLocationRecord.h"
#include "records/CLodgingRecord.h"
#include "records/PlanningEntries.h"
#include "reports/LetterBody.h"
#include "reports/ReunionContacts.h"
#include "store/CActivityTable.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "util/CIniFile.h"
#include "util/DateTime.h"
#include "util/TextUtil.h"

#include <algorithm>

namespace {

constexpr int kPointSize = 12;

const QString kIncludeLogo = QStringLiteral("IncludeLogo");
const QString kIncludeSchedule = QStringLiteral("IncludeSchedule");
const QString kIncludeDirections = QStringLiteral("IncludeDirections");
const QString kIncludeLodging = QStringLiteral("IncludeLodging");
const QString kIncludeRegistration = QStringLiteral("IncludeRegistration");
const QString kBody = QStringLiteral("Body");
const QString kConclusion = QStringLiteral("Conclusion");
const QString kContact = QStringLiteral("Contact");
const QString kTitlePrefix = QStringLiteral("Title");

FONTSPEC DefaultTitleFont()
{
    return DefaultReportFont(24, true);
}

// What the letter tells about the reunion.
struct ReunionFacts {
    CContactsRecord contacts;
    CLocationRecord location;
    CLodgingRecord lodging;
    QString start;
    QString end;
};

ReunionFacts ReadReunionFacts()
{
    ReunionFacts facts;
    CTableOpen<CReunionInfoTable> info(g_ReunionInfoTable);
    if (!info)
        return facts;
    facts.contacts.Load(g_ReunionInfoTable);
    facts.location.Load(g_ReunionInfoTable);
    facts.lodging.Load(g_ReunionInfoTable);
    g_ReunionInfoTable.GetDates(facts.start, facts.end);
    return facts;
}

} // namespace

CInvitationSettings::CInvitationSettings(QString kind)
    : CSettingsOf(DefaultReportFont(kPointSize))
    , m_strKind(std::move(kind))
    , m_bIncludeSchedule(m_strKind == QLatin1String(CInvitationReport::kReminder) ? 1 : 0)
    , m_bIncludeRegistration(m_strKind == QLatin1String(CInvitationReport::kInvitation) ? 1 : 0)
    , m_titleFont(DefaultTitleFont())
{
}

void CInvitationSettings::Keys(CSettingsKeys& keys)
{
    keys.Int(QStringLiteral("PrintTo"), m_nPrintTo);
    keys.Int(kIncludeLogo, m_bIncludeLogo);
    keys.Int(kIncludeSchedule, m_bIncludeSchedule);
    keys.Int(kIncludeDirections, m_bIncludeDirections);
    keys.Int(kIncludeLodging, m_bIncludeLodging);
    keys.Int(kIncludeRegistration, m_bIncludeRegistration);
    keys.Note(kBody, m_strBody);
    keys.Note(kConclusion, m_strConclusion);
    keys.Note(kContact, m_strContact);
    keys.Font(QString(), m_font);
    keys.Font(kTitlePrefix, m_titleFont);
}

QString CInvitationSettings::DefaultBody(const QString& kind)
{
    if (kind == QLatin1String(CInvitationReport::kInvitation))
        return QStringLiteral(
                   "Come celebrate with us at a family reunion.  We are excited about this reunion and "
                   "wanted to make sure that you've marked your calendar.")
            + QStringLiteral("  We have a lot of fun activities planned for the whole family.");
    return QStringLiteral(
               "Just a reminder about our family reunion.  We have a lot of fun activities planned "
               "for the whole family.")
        + QStringLiteral(
            "  If you haven't already made plans to attend, we hope you will take the time to do so.");
}

QString CInvitationSettings::DefaultConclusion()
{
    return QStringLiteral(
        "We hope you will reserve this time to come renew acquaintances with your family, and "
        "look forward to seeing you there.");
}

QString CInvitationSettings::DefaultContact(const CContactsRecord& contacts)
{
    QStringList lines;
    for (const QString* part : { &contacts.m_strTitle, &contacts.m_strReturnAddress, &contacts.m_strPhone,
             &contacts.m_strEmail, &contacts.m_strWebSite })
        if (!part->isEmpty())
            lines << *part;
    return lines.join(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------------------

CInvitationReport::CInvitationReport()
    : CReportWith(QString::fromLatin1(kInvitation), QString(), PrintToText)
{
}

std::unique_ptr<CReport> CInvitationReport::MakeReminder()
{
    auto report = std::make_unique<CInvitationReport>();
    report->m_strKind = QString::fromLatin1(kReminder);
    return report;
}

CInvitationSettings CInvitationReport::DefaultSettings() const
{
    return CInvitationSettings(m_strKind);
}

std::unique_ptr<CReportSettings> CInvitationReport::DialogSettings() const
{
    auto values = std::make_unique<CInvitationSettings>(DefaultSettings());
    values->m_strBody = CInvitationSettings::DefaultBody(m_strKind);
    values->m_strConclusion = CInvitationSettings::DefaultConclusion();
    values->m_strContact = CInvitationSettings::DefaultContact(ReadReunionContacts());
    values->Load(CIniFile(CPrintDoc::SettingsFile()), Section());
    values->m_nPrintTo = PrintToScreen;
    return values;
}

void CInvitationReport::FillFontSlots()
{
    const CInvitationSettings& s = Settings();
    const FONTSPEC specs[] = { s.m_titleFont, s.m_font, s.m_font };
    for (int slot = 0; slot < 3; ++slot) {
        CPrintFont& f = m_pDoc->m_Fonts[static_cast<size_t>(slot)];
        f.m_Spec = specs[slot];
        if (slot > 0)
            f.m_Spec.Bold = slot == 2 ? 1 : 0;
        f.CreateForDC(m_pDoc->m_dcPrinter, m_pDoc->m_dcPrinter);
    }
}

bool CInvitationReport::Build(CPrintDoc* pDoc)
{
    BuildSteps steps;
    steps.begin = [this, pDoc] {
        BeginLetter(pDoc);
        return true;
    };
    steps.body = [this](CReportWait&, CReportSelection*) { PrintLetter(); };
    return RunBuild(pDoc, steps);
}

void CInvitationReport::PrintLetter()
{
    const ReunionFacts facts = ReadReunionFacts();
    CLetterBody body(*m_pDoc);
    const CInvitationSettings& s = Settings();

    // The logo only goes on the pages; the files get none.
    const RECT& text = m_pDoc->m_rcText;
    RECT logo { text.left, text.top, text.left, text.top };
    const bool withLogo
        = s.m_bIncludeLogo == 1 && s.m_nPrintTo == PrintToScreen && !facts.contacts.m_strLogo.isEmpty();
    if (withLogo)
        logo = body.FitLogo(facts.contacts.m_strLogo);

    // The heading is centred in the room right of the logo.
    const int middle = logo.width() + (text.width() - logo.width()) / 2;
    m_pDoc->SetTab(1, middle, m_pDoc->m_nDpiX, TabKind::Center);
    m_pDoc->WriteRtfTabs();
    m_pDoc->SetJust(pagerec::kJustUpdateCP);
    body.ToLeftEdge();
    if (withLogo)
        body.PutLogo(logo, facts.contacts.m_strLogo);

    const QString dates = DateRangeText(facts.start, facts.end);
    PrintHeading(
        facts.contacts.m_strTitle.isEmpty() ? QString::fromLatin1(kNoTitle) : facts.contacts.m_strTitle,
        dates.isEmpty() ? QString::fromLatin1(kNoDates) : dates);

    // The body starts one blank line below the heading or the logo,
    // whichever ends lower; its sections hang at an inch and a half.
    m_pDoc->SetFont(1);
    m_pDoc->SetTab(1, 3, 2, TabKind::Hanging);
    m_pDoc->WriteRtfTabs();
    body.SkipDownTo(m_pDoc->m_rcText.top + logo.height());
    body.Breaks(1);

    // The opening and closing texts and the form start at the left edge;
    // only the sections hang (what the pages do, the Rich Text says).
    const QString opening = Trim(s.m_strBody);
    if (!opening.isEmpty()) {
        m_pDoc->SetRtfHanging(false);
        body.Paragraph(opening, 2);
    }

    const CLocationRecord& location = facts.location;
    if (!location.m_strWhere.isEmpty()) {
        SectionHeading(QStringLiteral("Where"));
        body.Paragraph(location.m_strWhere, 1);
        if (!location.m_strAddress.isEmpty()) {
            m_pDoc->Tab();
            body.Paragraph(location.m_strAddress, 2);
        }
        if (s.m_bIncludeDirections == 1 && !location.m_strDirections.isEmpty()) {
            m_pDoc->Tab();
            body.Paragraph(location.m_strDirections, 2);
        }
    }
    if (s.m_bIncludeLodging == 1 && !facts.lodging.m_strText.isEmpty()) {
        SectionHeading(QStringLiteral("Where to stay"));
        body.Paragraph(facts.lodging.m_strText, 2);
    }
    if (s.m_bIncludeSchedule == 1)
        PrintSchedule();
    const QString contact = Trim(s.m_strContact);
    if (!contact.isEmpty()) {
        SectionHeading(QStringLiteral("Questions"));
        body.Paragraph(contact, 2);
    }
    m_pDoc->SetRtfHanging(false);
    const QString closing = Trim(s.m_strConclusion);
    if (!closing.isEmpty())
        body.Paragraph(closing, 2);
    if (s.m_bIncludeRegistration == 1)
        PrintRegistrationForm();
}

void CInvitationReport::PrintHeading(const QString& title, const QString& dates)
{
    CLetterBody body(*m_pDoc);
    m_pDoc->SetFont(0);
    const QString heading = m_strKind == QLatin1String(kInvitation) ? QStringLiteral("You are Invited")
                                                                    : QStringLiteral("Just a Reminder");
    // The lines are centred on stop 1 in the room right of the logo; on the
    // pages a line wider than that room is printed in a smaller copy of the
    // title font (spare slots 3 to 5) until it fits.
    const int room = 2 * (m_pDoc->m_rcText.width() - m_pDoc->m_Tabs[1].nX);
    int spare = 3;
    for (const QString& line : { heading, title, dates }) {
        m_pDoc->Tab();
        const int slot = m_pDoc->m_chMode == 'P' ? m_pDoc->FitSlot(0, spare++, line, room) : 0;
        if (slot != m_pDoc->m_nCurFont)
            m_pDoc->SetFont(slot);
        m_pDoc->PrintText(line, false);
        body.Breaks(1);
    }
    if (m_pDoc->m_nCurFont != 0)
        m_pDoc->SetFont(0);
}

void CInvitationReport::SectionHeading(const QString& heading)
{
    m_pDoc->SetRtfHanging(true);
    m_pDoc->SetFont(2);
    CLetterBody(*m_pDoc).Paragraph(heading);
    m_pDoc->SetFont(1);
    m_pDoc->Tab();
}

void CInvitationReport::PrintSchedule()
{
    CLetterBody body(*m_pDoc);
    m_pDoc->SetRtfHanging(true);
    m_pDoc->SetFont(2);
    body.Paragraph(QStringLiteral("Schedule"));
    m_pDoc->SetFont(1);
    // The times stand eight blanks in from the hanging stop.  A word
    // processor draws a run of blanks wider than the paper does, so in a
    // Rich Text file a tab stop where the blanks end takes their place.
    const QString indent(8, QLatin1Char(' '));
    const bool rtf = m_pDoc->m_chMode == 'R';
    if (rtf) {
        m_pDoc->SetTab(
            2, m_pDoc->m_Tabs[1].nX + m_pDoc->TextWidth(1, indent), m_pDoc->m_nDpiX, TabKind::Left);
        m_pDoc->WriteRtfTabs();
    }
    CTableOpen<CActivityTable> activities(g_ActivityTable);
    if (activities) {
        g_ActivityTable.select("TIME");
        QString previous;
        bool first = true;
        for (int rc = g_ActivityTable.top(); rc == r4success; rc = g_ActivityTable.skip(1)) {
            const QString date = g_ActivityTable.GetStartDate();
            if (first || date != previous) {
                m_pDoc->Tab();
                body.Paragraph(FormatDate(date, DATESTYLE_MON_D_YYYY), 1);
            }
            first = false;
            previous = date;
            // An activity without a time shows its name alone.
            const QString time = planning::PrintedTime(g_ActivityTable.GetStartTime());
            m_pDoc->Tab();
            if (rtf)
                m_pDoc->Tab();
            body.Paragraph((rtf ? QString() : indent)
                    + (time.isEmpty() ? QString() : time + QStringLiteral(" - ")) + g_ActivityTable.GetName(),
                1);
        }
    }
    if (rtf)
        m_pDoc->SetTab(2, 0, 1, TabKind::None);
    body.Breaks(1);
}

namespace {

const QString kFormHeading
    = QStringLiteral("REGISTRATION FORM - Please fill out and return as soon as possible.  Thanks.");
const QString kFormCount
    = QStringLiteral("Our family will have ____ adults and ____ children attending the reunion.");
const QString kNewAddress = QStringLiteral("  New address?  ____Yes  ____No");

// The lines a text takes that starts firstWidth from the right edge and
// goes on at the left edge, width wide, as PrintWrapped lays it out.
int WrappedLines(CPrintDoc& doc, int slot, const QString& text, int firstWidth, int width)
{
    const QStringList first = doc.WrapText(slot, text, firstWidth);
    if (first.isEmpty())
        return 1;
    const QString rest = text.mid(first.first().size());
    return 1 + (rest.isEmpty() ? 0 : static_cast<int>(doc.WrapText(slot, rest, width).size()));
}

} // namespace

int CInvitationReport::RegistrationFormHeight()
{
    const int w = m_pDoc->m_rcText.width();
    const int lh1 = m_pDoc->m_Fonts[1].m_nLineHeight;
    const int lh2 = m_pDoc->m_Fonts[2].m_nLineHeight;
    const int cut
        = m_pDoc->m_Fonts[static_cast<size_t>(std::clamp(m_pDoc->m_nCurFont, 0, CPrintDoc::kFontSlots - 1))]
              .m_nLineHeight;
    // The cut line (in the font in use), the heading, the count and an
    // empty line; the name,
    // address, city and country lines (the country's note may wrap), the
    // comments and two more lines to write on.
    const int heading = WrappedLines(*m_pDoc, 2, kFormHeading, w, w);
    const int count = WrappedLines(*m_pDoc, 1, kFormCount, w, w);
    const int country = WrappedLines(*m_pDoc, 1, kNewAddress, w - w / 2, w);
    return cut + lh2 * heading + lh1 * (count + 1 + 3 + country + 3);
}

void CInvitationReport::PrintRegistrationForm()
{
    CLetterBody body(*m_pDoc);
    const int w = m_pDoc->m_rcText.width();
    // Fields that share a line stand side by side: each starts where the
    // previous one's width ends.
    auto at = [this](int offset) { m_pDoc->m_x = m_pDoc->m_rcText.left + offset; };

    m_pDoc->SetJust(0);
    body.ToLeftEdge();
    // The form is cut off and sent back: it starts on a new page when the
    // rest of this one cannot hold it whole and a page of its own can.
    if (m_pDoc->m_chMode == 'P') {
        const int height = RegistrationFormHeight();
        const RECT& text = m_pDoc->m_rcText;
        if (m_pDoc->m_y > text.top && m_pDoc->m_y + height >= text.bottom && text.top + height < text.bottom)
            m_pDoc->NewPage();
    }
    m_pDoc->PrintFillIn(QString(), w, true);
    m_pDoc->SetFont(2);
    m_pDoc->PrintWrapped(kFormHeading);
    m_pDoc->SetFont(1);
    m_pDoc->PrintWrapped(kFormCount);
    m_pDoc->PrintText(QString(), true);

    m_pDoc->PrintFillIn(QStringLiteral("Name:"), w, true);
    m_pDoc->PrintFillIn(QStringLiteral("Address:"), w, true);
    m_pDoc->PrintFillIn(QStringLiteral("City:"), w / 2, false);
    at(w / 2);
    m_pDoc->PrintFillIn(QStringLiteral("  State:"), w / 4, false);
    at(w / 2 + w / 4);
    m_pDoc->PrintFillIn(QStringLiteral("  Zip:"), w / 4, true);
    m_pDoc->PrintFillIn(QStringLiteral("Country:"), w / 2, false);
    at(w / 2);
    m_pDoc->PrintWrapped(kNewAddress);
    m_pDoc->PrintFillIn(QStringLiteral("Comments:"), w, true);
    m_pDoc->PrintFillIn(QString(), w, true);
    m_pDoc->PrintFillIn(QString(), w, true);
}
