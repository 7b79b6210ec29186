// Every report built on a reunion whose every field is full to its width,
// on Letter and A4, upright and turned where the report lets its layout
// turn: each text lies inside the printable area, no two texts overlap, and
// no typed value is lost on the way to the page.  A second pass prints the
// same pages to a PDF file and reads the words back where they landed.
//
// Not yet held here: that every page of a list carries its column header
// and that each TOTAL stands with its last row; both wait for the list
// reports to keep their TOTAL with the last row.

#include "ReportTestSupport.h"

#include "platform/printer/FixedPrinterDevice.h"
#include "platform/printer/QtPrinterDevice.h"
#include "records/CContactsRecord.h"
#include "records/CLocationRecord.h"
#include "records/CLodgingRecord.h"
#include "reports/AddressListReport.h"
#include "reports/AssignmentsReport.h"
#include "reports/BudgetListReport.h"
#include "reports/CertificateReport.h"
#include "reports/CommitteeListReport.h"
#include "reports/EvaluationReport.h"
#include "reports/ExpensesListReport.h"
#include "reports/FamilyDirectoryReport.h"
#include "reports/IncomeListReport.h"
#include "reports/InvitationReport.h"
#include "reports/MailLabelsReport.h"
#include "reports/NameTagsReport.h"
#include "reports/PhoneListReport.h"
#include "reports/RegistrationReport.h"
#include "reports/ScheduleReport.h"
#include "reports/ShoppingListReport.h"
#include "reports/SurveyReport.h"
#include "reports/ThankYouReport.h"
#include "reports/TriFoldReport.h"
#include "store/CActivityTable.h"
#include "store/CFamilyTable.h"
#include "store/CMoneyTable.h"
#include "store/CPersonTable.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "store/CTaskTable.h"
#include "store/TableSupport.h"
#include "util/Cp1252.h"

#include <QRegularExpression>

#include <functional>
#include <map>

namespace {

using pagerec::Tag;

// A value full to its width: wide letters, accents and letters Windows-1252
// lacks (stored as the nearest it holds), a blank now and then so that
// wrapping has somewhere to break.
QString Full(int width, int seed)
{
    // The 14 letters repeat, so two seeds 14 apart give the same text for the same width. Keep the
    // seeds of values that must be told apart within 13 of each other.
    static const QString kLetters = QStringLiteral("WM\u00c9\u00d6\u00d1\u0141\u0151W\u00c6MWQ\u0179\u00dc");
    QString s;
    // One character is added per turn, and every ninth is a blank: positions 8, 17, 26 and so on.
    // With width 10 and seed 0 that is eight letters, a blank and one more letter, with no word
    // longer than eight.
    for (int i = 0; s.size() < width; ++i)
        s += (i % 9 == 8) ? QChar(u' ') : kLetters[(i + seed) % kLetters.size()];
    // The trim matters when the width is a multiple of nine: at width 18 the last character,
    // position 17, is a blank, and the value comes out 17 long. A blank at the end could not be
    // found again on the page.
    return FitCp1252(s.left(width)).trimmed();
}

// The value as a reader finds it on the page, where wrapping may have
// broken it at its blanks.
QString Squeezed(const QString& text)
{
    QString s = text;
    // Line breaks go as well as blanks, so a value holding "\r\n" can be compared with texts drawn
    // on separate lines. Both sides of a comparison have to be squeezed.
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// One text of a page where it is drawn, as the renderer places it.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    QString text;
};

// The boxes of the non-empty texts of a page (a clipped text only as far as
// its clip), as the renderer draws them.
std::vector<Box> Boxes(CPrintDoc& doc, const QString& page)
{
    // The records work as a small state machine: a Font, Just or Move record changes slot, flags
    // or cp, and every text after it is placed by what was set last. The state starts from zero on
    // each page, so nothing carries over from the page before.
    std::vector<Box> boxes;
    int slot = 0;
    int flags = 0;
    QPoint cp;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page)) {
        switch (r.tag) {
        case Tag::Font:
            // The slot indexes m_Fonts further down, so a number outside the slots is brought to
            // the nearest valid one.
            slot = std::clamp(r.num(0), 0, CPrintDoc::kFontSlots - 1);
            break;
        case Tag::Just:
            flags = r.num(0);
            break;
        case Tag::Move:
            cp = QPoint(r.num(0), r.num(1));
            break;
        case Tag::Text:
        case Tag::ClipText: {
            int x = r.num(0);
            int y = r.num(1);
            // With this flag the text starts from the running position and the coordinates in its
            // own record are ignored.
            if (flags & pagerec::kJustUpdateCP) {
                x = cp.x();
                y = cp.y();
            }
            const int w = doc.TextWidth(slot, r.text);
            const int h = doc.m_Fonts[static_cast<size_t>(slot)].m_nHeight;
            // The two bits of value 6 choose the side: both set centres the text on x, 2 alone
            // ends it at x, anything else starts it there. For x 1000 and a width of 300 the left
            // edge is 850, 700 or 1000.
            int left = x;
            if ((flags & 6) == 6)
                left = x - w / 2;
            else if ((flags & 6) == 2)
                left = x - w;
            // With the bottom flag y is the lower edge of the line, so the box begins one font
            // height above it.
            const int top = (flags & pagerec::kJustBottom) ? y - h : y;
            // The position moves by the full width, blanks included, and before the empty text is
            // skipped below. Otherwise a piece made of blanks alone would not push the next piece
            // along, and the boxes after it would come out too far left. A centred text leaves the
            // position where it was.
            if (flags & pagerec::kJustUpdateCP) {
                if ((flags & 6) == 0)
                    cp.rx() += w;
                else if ((flags & 6) == 2)
                    cp.rx() -= w;
            }
            // What shows: the text without the blanks at its ends.
            const QString shown = r.text.trimmed();
            // This leaves the switch, not the loop: the text gets no box, but its records still
            // count for those that follow.
            if (shown.isEmpty())
                break;
            // The width of the blanks in front of the visible part; without it the box would start
            // where the blanks start and could seem to overlap its left neighbour.
            const int lead = doc.TextWidth(slot, r.text.left(r.text.indexOf(shown)));
            Box b { left + lead, top, left + lead + doc.TextWidth(slot, shown), top + h, shown };
            // Numbers 0 and 2 of the record bound the clip from left to right. A text entirely
            // outside it shows nothing and gets no box; top and bottom are left as they are.
            if (r.tag == Tag::ClipText) {
                b.left = std::max(b.left, r.num(0));
                b.right = std::min(b.right, r.num(2));
                if (b.right <= b.left)
                    break;
            }
            boxes.push_back(b);
            break;
        }
        default:
            break;
        }
    }
    return boxes;
}

struct ReportCase;
bool IsSheet(const ReportCase& c);

// One report to test. The name is more than a label: IsSheet, Expected and both tests compare it
// letter by letter, so renaming a case here alone silently drops the checks tied to it. The
// section picks the settings block and is also passed to SetupPage.
struct ReportCase {
    const char* name;
    const char* section;
    // Called once for each paper and direction, so no report object is used for two documents.
    std::function<std::unique_ptr<CReport>()> make;
    // When false, both tests skip the case in their landscape round.
    bool turns; // its page layout may be turned to landscape
    // Also selects the reports that go through CheckListPages, apart from the sheets and the
    // committee list.
    bool listCells; // cells in columns (values not counted whole here)
};

// The reports laid out on sheets of cells, whose lines are cut at the cell.
bool IsSheet(const ReportCase& c)
{
    // A new sheet report has to be added here by name, or it will be checked for column headers
    // and for the chosen paper size.
    const QLatin1String name(c.name);
    return name == QLatin1String("mailing labels") || name == QLatin1String("name tags")
        || name == QLatin1String("tri-fold");
}

// The fixture behind both tests. FillReunion stores the data once per test and keeps the values it
// will look for; WriteSections then writes the settings for one direction, and Cases and Expected
// say what to build and what must be found. Googletest makes a new object for each test, so the
// lists and counters begin empty.
class LayoutTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // A failed ASSERT in FillReunion returns from that helper only, but googletest looks for
        // fatal failures after SetUp and then does not run the test body.
        FillReunion();
    }

    // A value stored full to the field's width; kept for the count.
    QString Put(Field4& field, int width, int seed, QStringList* values = nullptr)
    {
        const QString v = Full(width, seed);
        // The field gets the value in the table's bytes while the lists keep the QString, which is
        // what the page texts are compared with.
        field.assign(TableBytes(v));
        if (values)
            *values << v;
        return v;
    }

    void FillReunion()
    {
        {
            CTableOpen<CFamilyTable> f(g_FamilyTable);
            ASSERT_TRUE(f);
            // The seed goes up by one from field to field and from family to family, so
            // neighbouring fields of a family differ in their letters and a misplaced text can be
            // recognised in a failure message.
            for (int i = 0; i < 4; ++i) {
                const long id = f->AppendNew();
                // Kept because the persons below refer to their family by this id; the families
                // must therefore be stored first.
                m_familyIds.push_back(id);
                QStringList& v = m_familyValues;
                Put(f->m_Surname, 40, i, &v);
                Put(f->m_Given, 65, i + 1, &v);
                Put(f->m_Address1, 40, i + 2, &v);
                Put(f->m_Address2, 40, i + 3, &v);
                Put(f->m_City, 40, i + 4, &v);
                Put(f->m_State, 20, i + 5, &v);
                Put(f->m_PostCode, 20, i + 6, &v);
                Put(f->m_Country, 25, i + 7, &v);
                Put(f->m_Phone, 30, i + 8, &v);
                Put(f->m_Email, 50, i + 9, &v);
                Put(f->m_Website, 100, i + 10, &v);
                const QString note = Full(300, i + 11);
                f->m_Note.assign(TableBytes(note));
                // Notes go to a list of their own: Expected asks for them in the family directory
                // but not in the address list.
                m_familyNotes << note;
                ASSERT_EQ(f->append(), r4success);
            }
        }
        {
            CTableOpen<CPersonTable> p(g_PersonTable);
            ASSERT_TRUE(p);
            // Eight persons over four families give each family two: persons 0 and 4 belong to the
            // first, 1 and 5 to the second. Their names are not collected, so the tests check
            // where they stand, not that they are present.
            for (int i = 0; i < 8; ++i) {
                const long id = p->AppendNew();
                m_personIds.push_back(id);
                p->m_FamilyId.assignLong(m_familyIds[static_cast<size_t>(i % 4)]);
                Put(p->m_Surname, 40, 20 + i);
                Put(p->m_Given, 65, 30 + i);
                p->m_Member.assignLong(i % 4);
                p->m_Birthday.assign("19991231");
                p->m_Note.assign(TableBytes(Full(200, 40 + i)));
                ASSERT_EQ(p->append(), r4success);
            }
        }
        {
            CTableOpen<CMoneyTable> m(g_MoneyTable);
            ASSERT_TRUE(m);
            // Each of the four kinds gets 45 records, 180 in all, so that the money lists run over
            // a page; the first test checks at its end that some list did.
            for (const char* kind : { "B", "T", "I", "S" })
                for (int i = 0; i < 45; ++i) {
                    m->AppendNew();
                    m->m_RecType.assign(kind);
                    Put(m->m_Descript, 40, 50 + i);
                    Put(m->m_CheckNum, 10, 60 + i);
                    // Nine digits to fill the amount column. The 45 amounts of one kind add up to
                    // 44999999955, more than a 32-bit integer holds.
                    m->m_Amount.assignLong(999999999);
                    m->m_Date.assign("20261231");
                    m->m_Category.assignLong(1);
                    ASSERT_EQ(m->append(), r4success);
                }
        }
        {
            CTableOpen<CTaskTable> t(g_TaskTable);
            ASSERT_TRUE(t);
            for (const char* kind : { "A", "C" })
                for (int i = 0; i < 45; ++i) {
                    t->AppendNew();
                    t->m_AssignType.assign(kind);
                    t->m_OwnerType.assign("P");
                    // Owners go round the eight persons, so the ids collected above must already
                    // be there. Task 8 belongs to the first person again.
                    t->m_OwnerId.assignLong(m_personIds[static_cast<size_t>(i % 8)]);
                    Put(t->m_Descript, 50, 70 + i);
                    t->m_AssignDate.assign("20261231");
                    t->m_Note.assign(TableBytes(Full(200, 80 + i)));
                    ASSERT_EQ(t->append(), r4success);
                }
        }
        {
            CTableOpen<CActivityTable> a(g_ActivityTable);
            ASSERT_TRUE(a);
            for (int i = 0; i < 45; ++i) {
                a->AppendNew();
                // Types alternate, which makes 23 records of type A and 22 of type M.
                a->m_Type.assign(i % 2 ? "M" : "A");
                Put(a->m_Name, 80, 90 + i);
                // The first 20 activities fall on one day and the other 25 on the next; these are
                // the two dates given to SetDates below.
                a->m_StartDate.assign(i < 20 ? "20261230" : "20261231");
                a->m_StartTime.assign("2359");
                ASSERT_EQ(a->append(), r4success);
            }
        }
        {
            CTableOpen<CReunionInfoTable> info(g_ReunionInfoTable);
            ASSERT_TRUE(info);
            CContactsRecord contacts;
            contacts.m_strTitle = Full(100, 100);
            // Two lines of 120 characters, so the address holds a line break as well as long
            // lines.
            contacts.m_strReturnAddress = Full(120, 101) + QStringLiteral("\r\n") + Full(120, 102);
            contacts.m_strPhone = Full(50, 103);
            contacts.m_strEmail = Full(200, 104);
            contacts.m_strWebSite = Full(200, 105);
            ASSERT_EQ(contacts.Save(g_ReunionInfoTable), r4success);
            m_title = contacts.m_strTitle;
            CLocationRecord location;
            location.m_strWhere = Full(200, 106);
            location.m_strAddress = Full(300, 107);
            location.m_strDirections = Full(400, 108);
            ASSERT_EQ(location.Save(g_ReunionInfoTable), r4success);
            // Only the invitation and the reminder are searched for these values, as their
            // settings switch directions and lodging on.
            m_letterValues << location.m_strWhere << location.m_strAddress << location.m_strDirections;
            CLodgingRecord lodging;
            lodging.m_strText = Full(400, 109);
            ASSERT_EQ(lodging.Save(g_ReunionInfoTable), r4success);
            m_letterValues << lodging.m_strText;
            ASSERT_EQ(g_ReunionInfoTable.SetDates(QStringLiteral("20261230"), QStringLiteral("20261231")),
                r4success);
        }
    }

    // The report sections with their longest settings texts, the layout
    // turned or not.
    void WriteSections(bool landscape)
    {
        // A line break inside a settings text is stored as two tildes.
        auto text = [](const char* key, const QString& value) {
            // The setting takes a single line, so a raw line break would cut the value short and
            // leave the rest as a line of its own. "WM\r\nWQ" under the key Body becomes
            // "Body=WM~~WQ". The replacement works on a copy because replace changes the string it
            // is called on.
            return QByteArray(key) + '='
                + ToCp1252(QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("~~"))) + "\r\n";
        };
        // Shared by the invitation and the reminder, with every optional part switched on to make
        // the letter as long as it gets.
        const QByteArray letter = text("Body", m_body)
            + "IncludeSchedule=1\r\nIncludeDirections=1\r\nIncludeLodging=1\r\nIncludeRegistration=1\r\n";
        QByteArray ini;
        // All sections are written at once, including those of reports that do not turn; their
        // Orientation=1 has no effect on the tests, which skip them in landscape.
        for (const ReportCase& c : Cases()) {
            ini += QByteArray("[") + c.section + "]\r\n"
                + (landscape ? "Orientation=1\r\n" : "Orientation=0\r\n");
            const QByteArray section(c.section);
            if (section == "Certificate")
                ini += text("Award", m_award) + text("Name", m_name) + text("Date", Full(20, 120))
                    + text("Signature", m_signer) + text("Title", m_signerTitle);
            else if (section == "ThankYou")
                ini += text("Name", m_name) + text("Body", m_body) + text("Salutation", Full(70, 121))
                    + text("Signature", m_signer) + text("Title", m_signerTitle);
            else if (section == "Invitation" || section == "Reminder")
                ini += letter;
        }
        WriteSettings(ini);
    }

    static const std::vector<ReportCase>& Cases()
    {
        // Built on the first call and shared by WriteSections and both tests, so a case added here
        // gets its settings section and its checks together. A report with texts of its own also
        // needs a branch in WriteSections and one in Expected.
        static const std::vector<ReportCase> cases = {
            { "address list", "AddressList", [] { return std::make_unique<CAddressListReport>(); }, true,
                false },
            { "phone list", "PhoneList", [] { return std::make_unique<CPhoneListReport>(); }, true, true },
            { "family directory", "FamilyDirectory",
                [] { return std::make_unique<CFamilyDirectoryReport>(); }, true, false },
            { "mailing labels", "MailLabels", [] { return std::make_unique<CMailLabelsReport>(); }, false,
                true },
            { "name tags", "NameTags", [] { return std::make_unique<CNameTagsReport>(); }, false, true },
            { "tri-fold", "TriFold", [] { return std::make_unique<CTriFoldReport>(); }, false, true },
            { "certificate", "Certificate", [] { return std::make_unique<CCertificateReport>(); }, false,
                false },
            { "invitation", "Invitation", [] { return std::make_unique<CInvitationReport>(); }, true, false },
            { "reminder", "Reminder", [] { return CInvitationReport::MakeReminder(); }, true, false },
            { "thank-you", "ThankYou", [] { return std::make_unique<CThankYouReport>(); }, true, false },
            { "survey", "Survey", [] { return std::make_unique<CSurveyReport>(); }, true, false },
            { "evaluation", "Evaluation", [] { return std::make_unique<CEvaluationReport>(); }, true, false },
            { "sign-in", "Registration", [] { return std::make_unique<CRegistrationReport>(); }, true,
                false },
            { "schedule", "Schedule", [] { return std::make_unique<CScheduleReport>(); }, true, true },
            { "assignments", "Assignments", [] { return std::make_unique<CAssignmentsReport>(); }, true,
                true },
            { "committee", "CommitteeList", [] { return std::make_unique<CCommitteeListReport>(); }, true,
                true },
            { "budget", "BudgetList", [] { return std::make_unique<CBudgetListReport>(); }, true, true },
            { "expenses", "ExpensesList", [] { return std::make_unique<CExpensesListReport>(); }, true,
                true },
            { "income", "IncomeList", [] { return std::make_unique<CIncomeListReport>(); }, true, true },
            { "shopping", "ShoppingList", [] { return std::make_unique<CShoppingListReport>(); }, true,
                true },
        };
        return cases;
    }

    // The values a report must show whole.
    QStringList Expected(const ReportCase& c) const
    {
        // A value belongs here only if the report prints it in full and draws its pieces one after
        // the other, since the test searches the joined texts of all pages.
        const QString name = QLatin1String(c.name);
        if (name == QLatin1String("address list"))
            return m_familyValues;
        if (name == QLatin1String("family directory"))
            return m_familyValues + m_familyNotes;
        if (name == QLatin1String("certificate"))
            return { m_award, m_name, m_signer, m_signerTitle, m_title };
        if (name == QLatin1String("thank-you"))
            return { m_name, m_body, m_signer, m_signerTitle, m_title };
        if (name == QLatin1String("invitation") || name == QLatin1String("reminder"))
            return m_letterValues + QStringList { m_body, m_title };
        // An empty list means no search: the report is still checked for position and overlap.
        return {};
    }

    // Every page of a list opens with the column header of the first page,
    // and a TOTAL shares its page with at least one row under that header.
    void CheckListPages(CPrintDoc& doc)
    {
        if (doc.m_nPageCount > 1)
            ++m_listsOverPages;
        // Groups the texts of a page by their top edge. The map keeps the lines in order from the
        // top down, while the texts within a line stay in the order they were drawn. Two texts
        // form one line only if their tops are exactly equal.
        auto lines = [&doc](int n) {
            std::map<int, QStringList> byTop;
            for (const Box& b : Boxes(doc, doc.PageText(n)))
                byTop[b.top] << b.text;
            return byTop;
        };
        const auto first = lines(1);
        // Needed before begin() is read below, as an empty map has no first line. The ASSERT
        // leaves this helper only; the calling test goes on.
        ASSERT_FALSE(first.empty());
        const QStringList header = first.begin()->second;
        for (int n = 1; n <= doc.m_nPageCount; ++n) {
            SCOPED_TRACE(n);
            const auto page = lines(n);
            ASSERT_FALSE(page.empty());
            EXPECT_EQ(page.begin()->second, header);
            int line = 0;
            for (const auto& [top, texts] : page) {
                if (texts.value(0) == QLatin1String("TOTAL")) {
                    ++m_totals;
                    EXPECT_GE(line, 2) << "a TOTAL without its last row";
                }
                ++line;
            }
        }
    }

    // A 600-dpi document on the paper, its printable area a quarter inch
    // in from each edge.
    std::unique_ptr<CPrintDoc> PaperDoc(QSize sheet)
    {
        // At 600 dots per inch the 150 is the quarter inch, and 300 takes off both sides: Letter,
        // 5100 by 6600, leaves an area of 4800 by 6300. The document owns the device.
        return std::make_unique<CPrintDoc>(std::make_unique<CFixedPrinterDevice>(
            600, 600, sheet, QRect(150, 150, sheet.width() - 300, sheet.height() - 300)));
    }

    // Both counters add up over all reports, papers and directions, and are read once at the end
    // of the first test.
    int m_listsOverPages = 0;
    int m_totals = 0;
    std::vector<long> m_familyIds;
    std::vector<long> m_personIds;
    QStringList m_familyValues;
    QStringList m_familyNotes;
    QStringList m_letterValues;
    QString m_title;
    const QString m_award = Full(100, 110);
    const QString m_name = Full(70, 111);
    const QString m_signer = Full(70, 112);
    const QString m_signerTitle = Full(70, 113);
    // The line break in the middle sends the text through the two-tilde form of WriteSections, so
    // finding it whole on the page also shows that the break was read back.
    const QString m_body
        = Full(600, 114) + QStringLiteral("\r\n") + QStringLiteral("\u00c9") + Full(300, 115);
};

TEST_F(LayoutTest, EveryTextOfEveryReportStaysInsideThePageWithoutOverlapOrLoss)
{
    const struct {
        const char* name;
        // Sizes in dots at 600 per inch: 8.5 by 11 inches is 5100 by 6600, and 210 by 297
        // millimetres is about 4961 by 7016.
        QSize sheet;
    } papers[] = { { "Letter", QSize(5100, 6600) }, { "A4", QSize(4961, 7016) } };
    for (const auto& paper : papers)
        for (bool landscape : { false, true }) {
            // Must come before the documents of this round are set up, because the direction
            // reaches them only through the settings.
            WriteSections(landscape);
            for (const ReportCase& c : Cases()) {
                if (landscape && !c.turns)
                    continue;
                SCOPED_TRACE(QStringLiteral("%1 on %2%3")
                                 .arg(QLatin1String(c.name), QLatin1String(paper.name),
                                     landscape ? QStringLiteral(", landscape") : QString())
                                 .toStdString());
                auto doc = PaperDoc(paper.sheet);
                doc->SetupPage(QString::fromLatin1(c.section));
                const std::unique_ptr<CReport> report = c.make();
                ASSERT_TRUE(report->Build(doc.get()));
                // Asked of the printer after the page is set up, not worked out from paper.sheet,
                // which is given upright in both rounds.
                const QRect area = doc->m_pPrinter->PrintableArea();
                QString all;
                int texts = 0;
                for (int n = 1; n <= doc->m_nPageCount; ++n) {
                    SCOPED_TRACE(n);
                    const std::vector<Box> boxes = Boxes(*doc, doc->PageText(n));
                    for (const Box& b : boxes) {
                        ++texts;
                        // Joined over all pages without a separator, so a value wrapped over lines
                        // or carried to the next page is still found in one run.
                        all += b.text;
                        // Box coordinates count from the corner of the printable area, not of the
                        // paper, hence the limits 0 and the area's own width and height.
                        EXPECT_GE(b.top, 0) << b.text.toStdString();
                        EXPECT_LE(b.bottom, area.height()) << b.text.toStdString();
                        EXPECT_GE(b.left, 0) << b.text.toStdString();
                        EXPECT_LE(b.right, area.width()) << b.text.toStdString();
                    }
                    for (size_t i = 0; i < boxes.size(); ++i)
                        for (size_t j = i + 1; j < boxes.size(); ++j) {
                            const Box& a = boxes[i];
                            const Box& b = boxes[j];
                            // A pixel or two is the rounding of widths
                            // measured piece by piece.
                            constexpr int kSlack = 3;
                            // Boxes overlap only if they share more than the slack both across and
                            // down. If one ends at 100, a neighbour starting at 97 passes and one
                            // starting at 96 counts, provided they also share enough height.
                            const bool overlap = a.left + kSlack < b.right && b.left + kSlack < a.right
                                && a.top + kSlack < b.bottom && b.top + kSlack < a.bottom;
                            EXPECT_FALSE(overlap) << a.text.toStdString() << " / " << b.text.toStdString();
                        }
                }
                // Without this a report that drew nothing would pass the checks above, as their
                // loops would never run.
                EXPECT_GT(texts, 0);
                // The committee list is a list of paragraphs, without columns.
                if (c.listCells && !IsSheet(c) && QLatin1String(c.name) != QLatin1String("committee"))
                    CheckListPages(*doc);
                const QString squeezed = Squeezed(all);
                for (const QString& value : Expected(c))
                    EXPECT_TRUE(squeezed.contains(Squeezed(value))) << value.toStdString();
            }
        }
    // The lists did run over pages and print their totals.
    EXPECT_GT(m_listsOverPages, 0);
    // Together with the line before, this keeps CheckListPages honest: if the data shrank to one
    // page or the TOTAL text changed, its checks would otherwise pass without testing anything.
    EXPECT_GT(m_totals, 0);
}

// One word of a PDF page where pdftotext finds it, in points.
struct PdfWord {
    // Counted from 1, so the size of the word's page is sizes[page - 1].
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

struct PdfPages {
    std::vector<QSizeF> sizes;
    std::vector<PdfWord> words;
};

// The pages and words of a PDF file as pdftotext -bbox reads them.
PdfPages ReadPdf(const QString& pdf)
{
    PdfPages out;
    int status = -1;
    const QString html = QString::fromUtf8(kftest::runCommand(
        QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") }, &status));
    // An EXPECT, because googletest's ASSERT cannot be used in a function that returns a value. If
    // the tool fails the result has no pages, and the caller stops on that.
    EXPECT_EQ(status, 0);
    static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // Relies on pdftotext writing each page and word element on a line of its own, with a page's
    // words after its page line. The number of sizes read so far is then the page number of the
    // word.
    for (const QString& line : html.split(u'\n')) {
        if (const auto m = page.match(line); m.hasMatch()) {
            out.sizes.push_back(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
            continue;
        }
        if (const auto m = word.match(line); m.hasMatch())
            out.words.push_back(
                { static_cast<int>(out.sizes.size()), m.captured(1).toDouble(), m.captured(2).toDouble(),
                    m.captured(3).toDouble(), m.captured(4).toDouble(), m.captured(5) });
    }
    return out;
}

TEST_F(LayoutTest, ThePrintedPdfHoldsEveryWordOnItsPageWithoutOverlap)
{
    const struct {
        const char* papersize;
        // Points are 72 to the inch, so Letter is 8.5 x 72 = 612 by 11 x 72 = 792.
        QSizeF points;
    } papers[] = { { "letter", QSizeF(612, 792) }, { "a4", QSizeF(595.3, 841.9) } };
    // Kept to be put back at the end, since the environment belongs to the whole process and later
    // tests would see the change.
    const QByteArray saved = qgetenv("PAPERSIZE");
    for (const auto& [paper, landscape] : { std::pair { papers[0], false }, std::pair { papers[0], true },
             std::pair { papers[1], false }, std::pair { papers[1], true } }) {
        // Set before the printer device is made, which is given no paper size of its own here.
        qputenv("PAPERSIZE", paper.papersize);
        WriteSections(landscape);
        for (const ReportCase& c : Cases()) {
            if (landscape && !c.turns)
                continue;
            SCOPED_TRACE(QStringLiteral("%1 on %2%3")
                             .arg(QLatin1String(c.name), QLatin1String(paper.papersize),
                                 landscape ? QStringLiteral(", landscape") : QString())
                             .toStdString());
            const QString pdf = m_dir.file(QStringLiteral("layout.pdf"));
            // Every case uses the same file name; removing the old file means a print that writes
            // nothing cannot be judged by the pages of the case before.
            QFile::remove(pdf);
            {
                // The inner block ends the document and its device before ReadPdf opens the file.
                // The report is declared after the document whose pointer it was given, so it is
                // destroyed first.
                auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(pdf));
                ASSERT_TRUE(doc->m_bPrinterOK);
                doc->SetupPage(QString::fromLatin1(c.section));
                const std::unique_ptr<CReport> report = c.make();
                ASSERT_TRUE(report->Build(doc.get()));
                ASSERT_EQ(PrintWhole(*doc), PrintResult::Printed);
            }
            const PdfPages read = ReadPdf(pdf);
            ASSERT_FALSE(read.sizes.empty());
            // Label and badge sheets print on their stock's own paper.
            if (!IsSheet(c) || QLatin1String(c.name) == QLatin1String("tri-fold")) {
                // The sizes are listed upright, so landscape swaps width and height: Letter
                // becomes 792 by 612. The tri-fold is a sheet but is held to the chosen paper too.
                const QSizeF expected = landscape ? paper.points.transposed() : paper.points;
                EXPECT_NEAR(read.sizes.front().width(), expected.width(), 1.0);
                EXPECT_NEAR(read.sizes.front().height(), expected.height(), 1.0);
            }
            EXPECT_FALSE(read.words.empty());
            for (const PdfWord& w : read.words) {
                const QSizeF size = read.sizes[static_cast<size_t>(w.page - 1)];
                // Here the limits are the edges of the paper, wider than the printable area used
                // in the first test.
                EXPECT_GE(w.xMin, 0.0) << w.text.toStdString();
                EXPECT_GE(w.yMin, 0.0) << w.text.toStdString();
                EXPECT_LE(w.xMax, size.width()) << w.text.toStdString();
                EXPECT_LE(w.yMax, size.height()) << w.text.toStdString();
            }
            // No two words of a page cover each other (a point of slack for
            // the reader's rounding).
            for (size_t i = 0; i < read.words.size(); ++i)
                for (size_t j = i + 1; j < read.words.size() && read.words[j].page == read.words[i].page;
                     ++j) {
                    // Both words are on one page: the words are stored in page order, so the inner
                    // loop can stop at the first word of another page.
                    const PdfWord& a = read.words[i];
                    const PdfWord& b = read.words[j];
                    constexpr double kSlack = 1.0;
                    const bool overlap = a.xMin + kSlack < b.xMax && b.xMin + kSlack < a.xMax
                        && a.yMin + kSlack < b.yMax && b.yMin + kSlack < a.yMax;
                    EXPECT_FALSE(overlap) << a.text.toStdString() << " / " << b.text.toStdString();
                }
        }
    }
    // qgetenv gives a null array for a variable that was not set and an empty one for a variable
    // set to nothing; isNull tells them apart, so the former is removed again and the latter
    // restored as empty.
    if (saved.isNull())
        qunsetenv("PAPERSIZE");
    else
        qputenv("PAPERSIZE", saved);
}

} // namespace
