/*
 * Prints the family directory, one entry per family, with the family's address on the left and its
 * contact items on the right. Build opens and orders both tables, then WalkFamilies calls
 * PrintEntry for the families. PrintEntry loads m_address and sets m_nContact back to the phone;
 * PrintContactColumn reads both and moves m_nContact on, so the address lines and the contact
 * items advance together. Members and the family's note follow where their flags are on.
 */
#include "reports/FamilyDirectoryReport.h"

#include "print/PrintDoc.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "util/Cp1252.h"
#include "util/DateTime.h"
#include "util/TextUtil.h"

namespace {

// A memo's text, trimmed at both ends.
QString TrimmedMemo(const Field4memo& memo)
{
    return Trim(FromCp1252(memo.str()));
}

} // namespace

CFamilyDirectoryReport::CFamilyDirectoryReport()
    : CReportWith(QString::fromLatin1(kSection), QStringLiteral("Family Directory"), PrintToText)
{
}

CFlagSettings CFamilyDirectoryReport::DefaultSettings() const
{
    std::vector<CFlagSettings::Flag> flags;
    // Each flag starts at 1, so a directory without stored settings includes everything.
    for (const char* key : { kIncludePhone, kIncludeEmail, kIncludeWebsite, kIncludeFamNote,
             kIncludeFamMembers, kIncludeBirthdays, kIncludePersonNote })
        flags.push_back({ QString::fromLatin1(key), 1 });
    return CFlagSettings(DefaultReportFont(10), std::move(flags));
}

bool CFamilyDirectoryReport::IsOn(const char* key)
{
    return Settings().Value(QString::fromLatin1(key)) != 0;
}

void CFamilyDirectoryReport::FillFontSlots()
{
    // The base class fills its slots first; slot 2 is then built from the text font, bold and two
    // points larger, so a 10 point text gets a 12 point heading.
    CReport::FillFontSlots();
    CPrintFont& heading = m_pDoc->m_Fonts[2];
    heading.m_Spec = Settings().m_font;
    heading.m_Spec.Bold = 1;
    heading.m_Spec.PointSize = Settings().m_font.PointSize + 2;
    heading.CreateForDC(m_pDoc->m_dcPrinter, m_pDoc->m_dcPrinter);
}

// Gives the first contact item from index on that is switched on, or ContactDone. The tests must
// stay in this order, since each may hand its result to the next: with phone and e-mail off,
// ContactPhone comes back as ContactWebsite.
int CFamilyDirectoryReport::NextContact(int index)
{
    if (index == ContactPhone && !IsOn(kIncludePhone))
        index = ContactEmail;
    if (index == ContactEmail && !IsOn(kIncludeEmail))
        index = ContactWebsite;
    if (index == ContactWebsite && !IsOn(kIncludeWebsite))
        index = ContactDone;
    return index;
}

// Ends the current line in either case, with a contact item in the right column or with a bare
// line break. The caller therefore prints its address text without a break.
void CFamilyDirectoryReport::PrintContactColumn()
{
    m_nContact = NextContact(m_nContact);
    if (m_nContact >= ContactDone) {
        m_pDoc->PrintParagraph(QStringLiteral("\n"));
        return;
    }
    // Labels and values are indexed by m_nContact, so both must keep the order phone, e-mail,
    // website.
    static constexpr const char* kLabels[] = { "Phone: ", "Email: ", "Web: " };
    const QString* values[] = { &m_address.szPhone, &m_address.szEmail, &m_address.szWebsite };
    m_pDoc->Tab();
    m_pDoc->PrintParagraph(QString::fromLatin1(kLabels[m_nContact]));
    m_pDoc->PrintParagraph(*values[m_nContact]);
    m_pDoc->PrintParagraph(QStringLiteral("\n"));
    ++m_nContact;
}

void CFamilyDirectoryReport::PrintMembers(long familyId, const QString& familySurname)
{
    m_pDoc->ResetRtfParagraph();
    m_pDoc->SetTab(1, 1, 4, TabKind::Left);
    // Continuation lines of a wrapped note hang at the second stop.
    m_pDoc->SetTab(2, 1, 2, TabKind::Hanging);
    m_pDoc->WriteRtfTabs();
    if (g_PersonTable.SeekId(familyId) == r4success) {
        // Relies on the FAMILY_ID order selected in Build, where the persons of one family stand
        // together; the first person of another family ends the loop.
        for (int rc = r4success;
             rc == r4success && !g_PersonTable.eof() && g_PersonTable.m_FamilyId.getLong() == familyId;
             rc = g_PersonTable.skip(1)) {
            m_pDoc->Tab();
            m_pDoc->SetFont(0);
            m_pDoc->PrintParagraph(g_PersonTable.GetGiven());
            const QString surname = g_PersonTable.GetSurname();
            // A surname is printed only where it differs from the family's, upper and lower case
            // counting as equal.
            if (surname.compare(familySurname, Qt::CaseInsensitive) != 0) {
                m_pDoc->PrintParagraph(QStringLiteral(" "));
                m_pDoc->PrintParagraph(surname);
            }
            m_pDoc->SetFont(1);
            if (IsOn(kIncludeBirthdays)) {
                m_pDoc->PrintParagraph(QStringLiteral(" ("));
                m_pDoc->PrintParagraph(FormatDate(g_PersonTable.GetBirthday(), DATESTYLE_MONTH_D_YYYY));
                m_pDoc->PrintParagraph(QStringLiteral(")"));
            }
            m_pDoc->PrintParagraph(QStringLiteral("\n"));
            if (IsOn(kIncludePersonNote)) {
                const QString note = TrimmedMemo(g_PersonTable.m_Note);
                if (!note.isEmpty()) {
                    // Two tabs bring the note to the hanging stop, in from the member's name.
                    m_pDoc->Tab();
                    m_pDoc->Tab();
                    m_pDoc->PrintParagraph(note);
                    m_pDoc->PrintParagraph(QStringLiteral("\n"));
                }
            }
        }
    }
    m_pDoc->PrintParagraph(QStringLiteral("\n"));
}

void CFamilyDirectoryReport::PrintEntry()
{
    CPrintDoc& doc = *m_pDoc;
    // An entry starts on a new page unless kEntryLines lines of the font in slot 0 fit above the
    // bottom edge. This reserves room for its beginning only; members and notes may need more.
    if (doc.m_y + kEntryLines * doc.m_Fonts[0].m_nLineHeight >= doc.m_rcText.bottom) {
        doc.NewPage();
        doc.MoveTo(doc.m_rcText.left, doc.m_y);
    }
    m_nContact = ContactPhone;
    g_FamilyTable.GetAddress(m_address);

    doc.ResetRtfParagraph();
    doc.SetTab(1, 3, 1, TabKind::Left);
    // The members' stops of the entry before must not reach the address
    // lines of this one (a Rich Text paragraph would take them over).
    doc.SetTab(2, 0, 1, TabKind::None);
    doc.WriteRtfTabs();

    // The heading on a light gray band (pages only), a blank in from it.
    doc.PutRect(doc.m_rcText.left, doc.m_y, doc.m_rcText.right, doc.m_y + doc.m_Fonts[2].m_nLineHeight,
        QStringLiteral("G"));
    // The band is drawn before the heading so that the text lies on top of it, and the position is
    // set back to the left edge for the text.
    doc.MoveTo(doc.m_rcText.left, doc.m_y);
    doc.SetFont(2);
    const QString surname = g_FamilyTable.GetSurname();
    const QString heading = surname + QStringLiteral(", ") + g_FamilyTable.GetGiven();
    doc.PrintParagraph((Settings().m_nPrintTo == PrintToScreen ? QStringLiteral(" ") : QString()) + heading
        + QStringLiteral("\n"));
    doc.SetFont(1);

    // Empty address lines are skipped, so the contact items move up. With only a street and a
    // place and all three items on, the phone stands beside the street, the e-mail beside the
    // place, and the website gets a line of its own below.
    const QString place = PlaceLine(m_address, true);
    for (const QString* line : std::initializer_list<const QString*> {
             &m_address.szAddress1, &m_address.szAddress2, &place, &m_address.szCountry })
        if (!line->isEmpty()) {
            // With a contact item beside it the line wraps before the
            // contacts' stop, not at the page's edge under them.
            const bool beside = NextContact(m_nContact) < ContactDone;
            doc.PrintParagraph(*line, beside ? 1 : 0);
            PrintContactColumn();
        }
    // The contact items the address lines did not take, each on a line of
    // its own in the right column.
    while (NextContact(m_nContact) < ContactDone)
        PrintContactColumn();
    doc.PrintParagraph(QStringLiteral("\n"));

    // The surname read for the heading is passed on, so members are compared with exactly what was
    // printed there.
    if (IsOn(kIncludeFamMembers))
        PrintMembers(g_FamilyTable.m_FamilyId.getLong(), surname);

    if (IsOn(kIncludeFamNote)) {
        const QString note = TrimmedMemo(g_FamilyTable.m_Note);
        if (!note.isEmpty()) {
            // The note starts at the left edge as on the pages: a Rich
            // Text paragraph would keep the members' hanging indent.
            doc.ResetRtfParagraph();
            doc.PrintParagraph(note);
            doc.PrintParagraph(QStringLiteral("\n\n"));
        }
    }
}

bool CFamilyDirectoryReport::Build(CPrintDoc* pDoc)
{
    BuildSteps steps;
    steps.prompt = kPrompt;
    steps.body = [this](CReportWait& wait, CReportSelection* selection) {
        CTableOpen<CFamilyTable> families(g_FamilyTable);
        CTableOpen<CPersonTable> persons(g_PersonTable);
        // Both tables are needed, the persons even when members are switched off; without either
        // one the body prints nothing.
        if (!families || !persons)
            return;
        // The NAME tag is meant to give the order of the entries, and FAMILY_ID groups the persons
        // for PrintMembers, so both are selected before the walk begins.
        g_FamilyTable.select("NAME");
        g_PersonTable.select("FAMILY_ID");
        m_pDoc->SetJust(pagerec::kJustUpdateCP);
        m_pDoc->MoveTo(m_pDoc->m_rcText.left, m_pDoc->m_y);
        WalkFamilies(selection, wait, [this] { PrintEntry(); });
    };
    return RunBuild(pDoc, steps);
}
