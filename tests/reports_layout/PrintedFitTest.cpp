// Page header and footer sections measured on the program's own PDF with
// pdftotext -bbox, on Letter and A4: each keeps to its third of the line.

#include "ReportTestSupport.h"

#include "reports/FamilyDirectoryReport.h"
#include "reports/PhoneListReport.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

// Numbered words of a stem, as many as fit in the length: "Lft01 Lft02 ...".
QString Words(const QString& stem, int length)
{
    QString s;
    for (int i = 1; s.size() + stem.size() + 3 <= length; ++i)
        s += stem + QStringLiteral("%1 ").arg(i, 2, 10, QLatin1Char('0'));
    return s.trimmed();
}

struct Paper {
    const char* name;
    double width; // points
};
const Paper kPapers[] = { { "letter", 612 }, { "a4", 595.3 } };

bool Overlap(const PdfWord& a, const PdfWord& b)
{
    // A point of slack for the reader's rounding.
    constexpr double kSlack = 1.0;
    return a.xMin + kSlack < b.xMax && b.xMin + kSlack < a.xMax && a.yMin + kSlack < b.yMax
        && b.yMin + kSlack < a.yMax;
}

class PrintedFitTest : public ReportTest { };

// Three sections of 100 characters each, in header and footer: none covers
// another and none reaches past the text's edges (1 inch left, 1/2 inch
// right); what is cut at the smallest size ends with an ellipsis.
TEST_F(PrintedFitTest, HeaderAndFooterSectionsKeepToTheirThirds)
{
    AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701", "555-0101" });
    const struct {
        const char* name;
        QStringList stems; // left, centre, right of header, then of footer
    } cases[] = {
        { "three long sections", { "Lft", "Ctr", "Rgt", "Flf", "Fct", "Frt" } },
        { "long sections beside short ones", { "Lft", "Short", "Short", "Flf", "Short", "Short" } },
        // Alone on its line a section takes the whole width.
        { "a long section alone", { "Lft", "", "", "", "", "Frt" } },
    };
    for (const auto& c : cases)
        for (const Paper& paper : kPapers) {
            SCOPED_TRACE(std::string(c.name) + " on " + paper.name);
            QStringList texts;
            for (const QString& stem : c.stems)
                texts << (stem.isEmpty() || stem == QLatin1String("Short") ? stem : Words(stem, 100));
            WriteSettings(
                QStringLiteral("[PhoneList]\r\nHeaderLeft=%1\r\nHeaderCenter=%2\r\nHeaderRight=%3\r\n"
                               "FooterLeft=%4\r\nFooterCenter=%5\r\nFooterRight=%6\r\n")
                    .arg(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5])
                    .toLatin1());
            CPhoneListReport report;
            const std::vector<PdfPage> pages
                = PrintedPages(paper.name, m_dir.file(QStringLiteral("fit.pdf")), report);
            ASSERT_EQ(pages.size(), 1u);
            const PdfPage& page = pages[0];
            EXPECT_NEAR(page.width, paper.width, 1);
            std::vector<PdfWord> sections;
            for (const PdfWord& w : page.words)
                if (std::any_of(c.stems.begin(), c.stems.end(),
                        [&w](const QString& stem) { return !stem.isEmpty() && w.text.startsWith(stem); }))
                    sections.push_back(w);
            ASSERT_GE(sections.size(), 2u);
            int outside = 0;
            int overlapping = 0;
            for (size_t i = 0; i < sections.size(); ++i) {
                const PdfWord& w = sections[i];
                if (w.xMin < 72 - 1 || w.xMax > page.width - 36 + 1)
                    ++outside;
                for (size_t j = i + 1; j < sections.size(); ++j)
                    if (Overlap(w, sections[j]))
                        ++overlapping;
                // Each word is whole, or the last one with the ellipsis
                // that shows the cut.
                static const QRegularExpression whole(QStringLiteral("^[A-Z][a-z]{2}[0-9]{2}$|^Short$"));
                EXPECT_TRUE(whole.match(w.text).hasMatch() || w.text.endsWith(QChar(0x2026)))
                    << w.text.toStdString();
            }
            EXPECT_EQ(outside, 0);
            EXPECT_EQ(overlapping, 0);
            // A section alone beside short ones is printed whole.
            if (c.stems[1].isEmpty()) {
                for (const QString& stem : { c.stems[0], c.stems[5] })
                    for (const QString& word : Words(stem, 100).split(u' '))
                        EXPECT_TRUE(page.Find(word)) << word.toStdString();
            }
        }
}

// The family directory at 18 points: a member's line is printed piece by
// piece (given name, surname, birthday), and a piece that no longer fits
// the line goes whole to the next one: no word ends past the text's right
// edge (half an inch in), and none is broken.
TEST_F(PrintedFitTest, DirectoryLinesEndInsideTheTextAtLargeType)
{
    const long family = AddFamily({ "Adams", "Ann" });
    // Given names one letter longer each, so that the end of each piece
    // sweeps across the right edge.
    // The words a line may show; a line may also end where one printed
    // piece ends and the next begins ("(" before the date, ")" after it).
    QStringList tokens = { "Adams,", "Ann", "Worthington", "(December", "31,", "1999)", "(", "December",
        "1999", ")", "Phone:", "Email:", "Web:" };
    std::vector<QByteArray> given;
    for (int n = 1; n <= 40; ++n)
        given.push_back(QByteArray("Jo") + QByteArray(n, 'n'));
    for (const QByteArray& g : given) {
        AddPerson(family, { g.constData(), "Worthington", "F", 3, "19991231" });
        tokens << QString::fromLatin1(g);
    }
    WriteSettings("[FamilyDirectory]\r\nPointSize=18\r\nIncludeFamNote=0\r\n");
    for (const Paper& paper : kPapers) {
        SCOPED_TRACE(paper.name);
        CFamilyDirectoryReport report;
        const std::vector<PdfPage> pages
            = PrintedPages(paper.name, m_dir.file(QStringLiteral("dir.pdf")), report);
        ASSERT_FALSE(pages.empty());
        int past = 0;
        int broken = 0;
        for (const PdfPage& page : pages)
            for (const PdfWord& w : page.words) {
                // The page header and footer have their own sections.
                if (w.yMin < 54 || w.yMax > page.height - 54)
                    continue;
                if (w.xMax > page.width - 36 + 0.5) {
                    ++past;
                    ADD_FAILURE() << w.text.toStdString() << " ends at " << w.xMax;
                }
                if (!tokens.contains(w.text)) {
                    ++broken;
                    ADD_FAILURE() << "broken: " << w.text.toStdString();
                }
            }
        EXPECT_EQ(past, 0);
        EXPECT_EQ(broken, 0);
    }
}

} // namespace
