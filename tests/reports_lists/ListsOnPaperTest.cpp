// The lists as they land on paper, read back from the program's own PDF
// with pdftotext -bbox on Letter and A4: a text that does not fit its column
// wraps inside it, every phone number and amount stands whole on one line,
// no word runs across a column stop or covers another; and the text files
// carry every value whole.

#include "ListReportTestSupport.h"

#include "reports/AssignmentsReport.h"
#include "reports/BudgetListReport.h"
#include "reports/ExpensesListReport.h"
#include "reports/IncomeListReport.h"
#include "reports/PhoneListReport.h"
#include "reports/ScheduleReport.h"
#include "reports/ShoppingListReport.h"
#include "store/RecordCodes.h"

#include <QDir>

#include <cmath>
#include <functional>

namespace {

// The phone numbers of the address book: short, international, with an
// extension, as long as the field holds.
const char* const kPhones[] = { "555-0101", "+55 11 98765-4321", "+1 (555) 010-2030 ext. 12345",
    "+44 20 7946 0958", "+49 761 123456789 ext. 1234" };

struct ListCase {
    const char* name;
    std::function<std::unique_ptr<CReport>()> make;
    // Values that must stand whole on one line, on paper and as a cell of
    // the text file; texts that must be there, wrapped or not.
    QStringList whole;
    QStringList texts;
};

template <class Report> std::unique_ptr<CReport> Make()
{
    return std::make_unique<Report>();
}

// The words of value stand one after another on one line of the page.
bool StandsWhole(const PdfPage& page, const QString& value)
{
    const QStringList words = value.split(u' ', Qt::SkipEmptyParts);
    for (size_t i = 0; i + words.size() <= page.words.size(); ++i) {
        bool match = true;
        for (qsizetype k = 0; k < words.size() && match; ++k) {
            const PdfWord& w = page.words[i + static_cast<size_t>(k)];
            match = w.text == words[k] && std::fabs(w.yMin - page.words[i].yMin) < 0.5;
        }
        if (match)
            return true;
    }
    return false;
}

class ListsOnPaperTest : public ListReportTest {
protected:
    void SetUp() override
    {
        ListReportTest::SetUp();
        const char* const given[] = { "Alexandra Catherine and Benedict", "Ann", "Bo", "Cy", "Di" };
        const char* const surnames[] = { "Montgomery-Fitzwilliam", "Adams", "Baker", "Carter", "Diaz" };
        for (int i = 0; i < 5; ++i)
            m_families.push_back(AddFamily({ surnames[i], given[i], "", "S\xC3\xA3o Paulo do Campo Grande",
                "Rio Grande do Sul", "", kPhones[i] }));
        const long person = AddPerson(m_families[0], { "Benedict", "Montgomery-Fitzwilliam" });
        AddTask(ASSIGNTYPE_ASSIGNMENT, person, "Collect the cousins arriving from Stuttgart", "20260501",
            "20260510");
        AddTask(ASSIGNTYPE_ASSIGNMENT, person, "Tables", "20260502");
        const long food = AddMoney(RECTYPE_BUDGET, "Food, drinks and cake for the Saturday", 999999999);
        AddMoney(RECTYPE_EXPENSE, "Deposit for the hall, tables and chairs", 987654321, "20260601", food,
            "1234567890");
        AddMoney(RECTYPE_INCOME, "Dues for the whole family weekend", 123456789, "20260602", m_families[0]);
        AddMoney(RECTYPE_SHOPPING, "Paper plates, cups, napkins and balloons", 99999999, "", 9999);
        AddActivity("A", "Welcome breakfast in the big hall with the whole family", "20260704", "0930");
    }
    std::vector<long> m_families;
};

const ListCase kCases[] = {
    { "phone list", Make<CPhoneListReport>, { kPhones[0], kPhones[1], kPhones[2], kPhones[3], kPhones[4] },
        { "Montgomery-Fitzwilliam, Alexandra Catherine and Benedict",
            "S\u00e3o Paulo do Campo Grande, Rio Grande do Sul" } },
    { "assignments", Make<CAssignmentsReport>, { "05/01/2026", "05/10/2026", "05/02/2026" },
        { "Montgomery-Fitzwilliam, Benedict", "Collect the cousins arriving from Stuttgart" } },
    { "budget", Make<CBudgetListReport>, { "9999999.99", "9876543.21", "123456.78" },
        { "Food, drinks and cake for the Saturday" } },
    { "expenses", Make<CExpensesListReport>, { "06/01/2026", "1234567890", "9876543.21" },
        { "Deposit for the hall, tables and chairs", "Food, drinks and cake for the Saturday" } },
    { "income", Make<CIncomeListReport>, { "06/02/2026", "1234567.89" },
        { "Dues for the whole family weekend", "Montgomery-Fitzwilliam, Alexandra Catherine and Benedict" } },
    { "shopping", Make<CShoppingListReport>, { "9999", "999999.99", "9998999900.01", "9998999900.01" },
        { "Paper plates, cups, napkins and balloons" } },
    { "schedule", Make<CScheduleReport>, { "Jul 4, 2026", "9:30 am" },
        { "Welcome breakfast in the big hall with the whole family" } },
};

TEST_F(ListsOnPaperTest, ValuesStandWholeAndTextsWrapInsideTheirColumns)
{
    const struct {
        const char* name;
        int pointSize;
    } papers[] = { { "letter", 10 }, { "a4", 10 }, { "letter", 16 }, { "a4", 16 } };
    for (const auto& paper : papers)
        for (const ListCase& c : kCases) {
            SCOPED_TRACE(QStringLiteral("%1 on %2 at %3 pt")
                             .arg(QLatin1String(c.name), QLatin1String(paper.name))
                             .arg(paper.pointSize)
                             .toStdString());
            const std::unique_ptr<CReport> report = c.make();
            WriteSettings(QStringLiteral("[%1]\r\nPointSize=%2\r\n")
                              .arg(report->Section())
                              .arg(paper.pointSize)
                              .toLatin1());
            // The column stops in points from the paper's left edge, and
            // their kinds.
            std::vector<std::pair<double, char>> stops;
            double top = 0;
            double bottom = 0;
            const std::vector<PdfPage> pages = PrintedPages(paper.name,
                m_dir.file(QStringLiteral("list.pdf")), *report, [&stops, &top, &bottom](CPrintDoc& doc) {
                    const QRect area = doc.m_pPrinter->PrintableArea();
                    top = (area.top() + doc.m_rcText.top) * 72.0 / doc.m_nDpiY;
                    bottom = (area.top() + doc.m_rcText.bottom) * 72.0 / doc.m_nDpiY;
                    const double x0 = area.left() + doc.m_rcText.left;
                    for (int i = 1;
                         i < CPrintDoc::kTabStops && doc.m_Tabs[static_cast<size_t>(i)].chKind != 'X'; ++i)
                        stops.push_back({ (x0 + doc.m_Tabs[static_cast<size_t>(i)].nX) * 72.0 / doc.m_nDpiX,
                            doc.m_Tabs[static_cast<size_t>(i)].chKind });
                });
            ASSERT_EQ(pages.size(), 1u);
            const PdfPage& page = pages[0];
            ASSERT_FALSE(stops.empty());
            int notWhole = 0;
            for (const QString& value : c.whole)
                if (!StandsWhole(page, value)) {
                    ++notWhole;
                    ADD_FAILURE() << "not whole: " << value.toStdString();
                }
            EXPECT_EQ(notWhole, 0);
            // A wrapped text keeps each of its words whole (at the larger
            // size a word wider than its column is broken inside it).
            for (const QString& text : paper.pointSize == 10 ? c.texts : QStringList())
                for (const QString& word : text.split(u' '))
                    EXPECT_TRUE(page.Find(word)) << word.toStdString();
            int across = 0;
            int overlapping = 0;
            for (size_t i = 0; i < page.words.size(); ++i) {
                const PdfWord& w = page.words[i];
                // The page header and footer have their own sections.
                if (w.yMax < top || w.yMin > bottom)
                    continue;
                for (const auto& [x, kind] : stops) {
                    // A left column's stop has no word of the column before
                    // it reaching over; a right column's none of its own
                    // reaching past it.
                    const bool over = kind == 'R' ? w.xMin < x - 0.5 && w.xMax > x + 0.5
                                                  : w.xMin < x - 0.5 && w.xMax > x + 0.5;
                    if (over) {
                        ++across;
                        ADD_FAILURE() << "across " << x << ": " << w.text.toStdString();
                    }
                }
                for (size_t j = i + 1; j < page.words.size(); ++j) {
                    const PdfWord& v = page.words[j];
                    if (w.xMin + 1 < v.xMax && v.xMin + 1 < w.xMax && w.yMin + 1 < v.yMax
                        && v.yMin + 1 < w.yMax)
                        ++overlapping;
                }
            }
            EXPECT_EQ(across, 0);
            EXPECT_EQ(overlapping, 0);
        }
}

// The text file of each list: every whole value a cell of its own, every
// text whole in its cell.
TEST_F(ListsOnPaperTest, TextFilesCarryEveryValueWhole)
{
    for (const ListCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CReport> report = c.make();
        WriteSettings(QStringLiteral("[%1]\r\nPrintTo=2\r\n").arg(report->Section()).toLatin1());
        EXPECT_FALSE(BuildToFile(*report, QStringLiteral("list")));
        QStringList cells;
        for (const QString& line : TextLines(m_dir.file(QStringLiteral("list.TXT"))))
            cells += line.split(u'\t');
        int notWhole = 0;
        for (const QString& value : c.whole + c.texts)
            if (!cells.contains(value)) {
                ++notWhole;
                ADD_FAILURE() << "not whole: " << value.toStdString();
            }
        EXPECT_EQ(notWhole, 0);
    }
}

// The lists' Rich Text as a word processor lays it out: every phone number,
// amount and date stands whole on one line (the phone column widened as on
// paper), every word inside the margins.
TEST_F(ListsOnPaperTest, AWordProcessorShowsEveryValueWhole)
{
    if (!HaveSoffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QStringList files;
    std::vector<const ListCase*> cases;
    for (const ListCase& c : kCases) {
        const std::unique_ptr<CReport> report = c.make();
        WriteSettings(QStringLiteral("[%1]\r\nPrintTo=1\r\n").arg(report->Section()).toLatin1());
        EXPECT_FALSE(BuildToFile(*report, report->Section()));
        files << m_dir.file(report->Section() + QStringLiteral(".RTF"));
        cases.push_back(&c);
    }
    const QString out = m_dir.file(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QStringList pdfs = ConvertWithLibreOffice(files, out);
    ASSERT_EQ(pdfs.size(), files.size());
    for (qsizetype i = 0; i < pdfs.size(); ++i) {
        const ListCase& c = *cases[static_cast<size_t>(i)];
        SCOPED_TRACE(c.name);
        const std::vector<PdfPage> pages = PdfPages(pdfs[i]);
        ASSERT_EQ(pages.size(), 1u);
        int notWhole = 0;
        for (const QString& value : c.whole)
            if (!StandsWhole(pages[0], value)) {
                ++notWhole;
                ADD_FAILURE() << "not whole: " << value.toStdString();
            }
        EXPECT_EQ(notWhole, 0);
        for (const PdfWord& w : pages[0].words)
            EXPECT_LE(w.xMax, pages[0].width - 36 + 1) << w.text.toStdString();
    }
}

} // namespace
