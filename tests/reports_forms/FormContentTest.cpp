/*
 * Checks what the three blank form reports put out on their targets: the preview document, the
 * text file, the Rich Text file and a printed PDF. A test writes the form's settings section where
 * it needs one, sets up a document and builds the report on it; the order matters, because the
 * build takes its font and target from the section. Build returns true when pages were laid out
 * for the screen or printer, and false when the output went to a file or the save dialog was
 * cancelled, so the file tests expect false and look at the file. The fixture members m_saveAs,
 * m_opened, m_waitSteps and m_bWaitClosed carry the dialog answer in and the observations out, and
 * they outlive a round of a loop.
 */
#include "FormTestSupport.h"

#include "platform/printer/QtPrinterDevice.h"
#include "reports/ReportLauncher.h"
#include "util/DateTime.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

using namespace formtest;

// Both helpers go by form.section, so the keys stored by WriteSection are the ones a later
// BuildPreview works with.
class FormContentTest : public ReportTest {
protected:
    // The form built for the preview with the section as given.
    std::unique_ptr<CPrintDoc> BuildPreview(const FormCase& form)
    {
        // The page is set up before the build, since the form is laid out against the page's text
        // rectangle. A failed build is only recorded, so the caller still gets the document. The
        // report is gone on return; the tests read everything from the document, which the caller
        // then owns.
        auto doc = Doc();
        doc->SetupPage(QString::fromLatin1(form.section));
        const std::unique_ptr<CReport> report = form.make();
        EXPECT_TRUE(report->Build(doc.get()));
        return doc;
    }
    void WriteSection(const FormCase& form, const QByteArray& keys) const
    {
        // The keys follow the header directly, so each must bring its own CR LF. An empty string
        // leaves a section without keys, which is how the defaults are tested.
        WriteSettings(QByteArray("[") + form.section + "]\r\n" + keys);
    }
};

TEST_F(FormContentTest, EachFormPrintsItsItemsInOrderWithoutATitleOfItsOwn)
{
    for (const FormCase& form : Forms()) {
        SCOPED_TRACE(form.name);
        // Reset for each form, or the dialog closed for the first form would satisfy the check at
        // the end of the round for the later ones.
        m_waitSteps.clear();
        m_bWaitClosed = false;
        auto doc = BuildPreview(form);
        EXPECT_EQ(doc->m_szTitle, QString::fromLatin1(form.title));
        const std::vector<FormText> texts = ReadForm(*doc);
        // The text width lets fill-in lines be compared as shares of it: the expected tokens end
        // in _W, _W/2 or _W/4, not in device units.
        EXPECT_EQ(Tokens(texts, doc->m_rcText.width()), form.expected);
        // The title belongs to the document, which prints it in the page header, so no text of the
        // body may repeat it.
        EXPECT_EQ(Find(texts, QString::fromLatin1(form.title)), nullptr);
        // Every text lies inside the page's text rectangle.
        for (const FormText& t : texts)
            EXPECT_LT(t.y, doc->m_rcText.bottom) << t.text.toStdString();
        // The wait dialog shows while the form is built but is never stepped,
        // so it cannot be cancelled.
        EXPECT_TRUE(m_waitSteps.isEmpty());
        EXPECT_TRUE(m_bWaitClosed);
    }
}

TEST_F(FormContentTest, FillInsThatShareALineSpanTheTextWidth)
{
    for (const FormCase& form : Forms()) {
        SCOPED_TRACE(form.name);
        auto doc = BuildPreview(form);
        const std::vector<FormText> texts = ReadForm(*doc);
        const int left = doc->m_rcText.left;
        const int w = doc->m_rcText.width();
        // The positions repeat the integer arithmetic of the layout. With w = 1003 the half is 501
        // and the quarter 250, so State starts at left + 501, Zip at left + 751 and the line ends
        // at left + 1001. That is 2 short of the right edge, within the 3 allowed below.
        const struct {
            std::vector<const char*> items;
            std::vector<int> xs;
            int end; // where the last line ends (-1: the last item is a text)
        } lines[] = {
            { { "City:", "  State:", "  Zip:" }, { left, left + w / 2, left + w / 2 + w / 4 },
                left + w / 2 + 2 * (w / 4) },
            { { "Phone:", "  Email:" }, { left, left + w / 2 }, left + 2 * (w / 2) },
            { { "Country:", "  New address?  ____Yes  ____No" }, { left, left + w / 2 }, -1 },
        };
        for (const auto& line : lines) {
            SCOPED_TRACE(line.items.front());
            const FormText* first = Find(texts, QLatin1String(line.items.front()));
            ASSERT_NE(first, nullptr);
            const FormText* last = nullptr;
            // Each item must share the row and page of the first one and start at its own share of
            // the width. After the loop, last is the rightmost item, whose line end is checked
            // next.
            for (size_t i = 0; i < line.items.size(); ++i) {
                last = Find(texts, QLatin1String(line.items[i]));
                ASSERT_NE(last, nullptr);
                EXPECT_EQ(last->x, line.xs[i]) << line.items[i];
                EXPECT_EQ(last->y, first->y) << line.items[i];
                EXPECT_EQ(last->page, first->page);
            }
            if (line.end >= 0) {
                EXPECT_EQ(last->lineEnd, line.end);
                // Together they span the width, less what the integer halves
                // and quarters drop.
                EXPECT_LE(doc->m_rcText.right - last->lineEnd, 3);
                EXPECT_GE(doc->m_rcText.right, last->lineEnd);
            }
        }
        // A fill-in's line lies under its label, from the label's end.
        const FormText* name = Find(texts, QStringLiteral("Name:"));
        ASSERT_NE(name, nullptr);
        // Slot 1 is the plain font of the items, slot 0 the bold one of the heading. The fill-in's
        // line runs along the bottom of its row, so below one heading it lies one height of each
        // font under the top: with a top of 100 and heights of 20 and 18 that is 138.
        EXPECT_EQ(name->lineX, left + doc->TextWidth(1, QStringLiteral("Name:")));
        // The heading above it is in the bold slot.
        EXPECT_EQ(
            name->lineY, doc->m_rcText.top + doc->m_Fonts[0].m_nLineHeight + doc->m_Fonts[1].m_nLineHeight);
        // There is no break in the loop, so this ends on the last fill-in without a label. It
        // points into texts and is good only while that vector lives.
        const FormText* blank = nullptr;
        for (const FormText& t : texts)
            if (t.line && t.text.isEmpty())
                blank = &t;
        ASSERT_NE(blank, nullptr);
        // Without a label the line has nothing to start after and takes the whole width from the
        // left edge.
        EXPECT_EQ(blank->lineX, left);
        EXPECT_EQ(blank->lineEnd, left + w);
    }
}

TEST_F(FormContentTest, ALargeFontContinuesOnNewPagesWithEveryItemOnceAndInOrder)
{
    // Counted over all forms and sizes. The check at the end keeps the test from passing without
    // having met a page that starts on a fill-in.
    int pagesStartingWithAFillIn = 0;
    for (const FormCase& form : Forms()) {
        int pagesBefore = 0;
        // The sizes must stay in rising order, because each round expects at least as many pages
        // as the one before.
        for (int points : { 12, 20, 27, 36, 48 }) {
            SCOPED_TRACE(
                QStringLiteral("%1 at %2 points").arg(QLatin1String(form.name)).arg(points).toStdString());
            WriteSection(form, QByteArray("PointSize=") + QByteArray::number(points) + "\r\n");
            auto doc = BuildPreview(form);
            EXPECT_GE(doc->m_nPageCount, pagesBefore);
            pagesBefore = doc->m_nPageCount;
            const std::vector<FormText> texts = ReadForm(*doc);
            // Nothing lost, nothing twice, and no fill-in line left on a page
            // without its label; a line wider than the page wraps and a
            // label wider than its field is cut there.
            const int w = doc->m_rcText.width();
            // Takes a fill-in token apart: two leading characters, the label, the _W mark and the
            // share. For a token ending in "  State:_W/4" the label is "  State:" and, with w =
            // 1000, the field is 250 wide. The label is measured with the fonts of this round's
            // document, so the answer changes with the point size.
            const auto labelFits = [&](const QString& token) {
                const qsizetype mark = token.indexOf(QStringLiteral("_W"));
                const QString label = token.mid(2, mark - 2);
                const QString share = token.mid(mark + 2);
                const int field = share == QLatin1String("/2") ? w / 2
                    : share == QLatin1String("/4")             ? w / 4
                                                               : w;
                return doc->TextWidth(1, label) <= field;
            };
            // Puts wrapped lines back together before the comparison, with the expected tokens as
            // a guide; labelFits tells which labels may come out shorter than expected.
            const QStringList joined = JoinedTokens(texts, w, form.expected, labelFits);
            EXPECT_EQ(joined, form.expected);
            // A text counts as the start of a page when its page number differs from that of the
            // text before it, which relies on the texts coming in page order.
            int page = 0;
            for (const FormText& t : texts) {
                EXPECT_LT(t.y, doc->m_rcText.bottom) << t.text.toStdString();
                // Each text ends inside the text rectangle (or its field,
                // where its fill-in line begins).
                QString shown = t.text; // a wrapped line's last blank may stand beyond the edge
                while (shown.endsWith(u' '))
                    shown.chop(1);
                // Measured in the text's own slot, since the bold heading font has other widths
                // than the plain one.
                const int end = t.x + doc->TextWidth(t.slot, shown);
                EXPECT_LE(end, doc->m_rcText.right) << t.text.toStdString();
                if (t.line) {
                    EXPECT_LE(end, t.lineX) << t.text.toStdString();
                }
                if (t.line) {
                    EXPECT_LT(t.lineY, doc->m_rcText.bottom) << t.text.toStdString();
                }
                if (t.page != page) {
                    page = t.page;
                    if (t.line)
                        ++pagesStartingWithAFillIn;
                    // Every page begins at the left edge of its text.
                    EXPECT_EQ(t.x, doc->m_rcText.left) << t.text.toStdString();
                }
            }
            // The items of a shared line stay together on one page.
            for (const char* second : { "  State:", "  Zip:" }) {
                const FormText* found = Find(texts, QLatin1String(second));
                // At the large sizes a quarter of the width may be too narrow for the whole label,
                // so the search falls back on the label less its last character, "  State" for "
                // State:". A label cut by more than that fails the assertion.
                if (!found)
                    found = Find(texts, QString::fromLatin1(second).chopped(1));
                ASSERT_NE(found, nullptr) << second;
                EXPECT_EQ(found->page, Find(texts, QStringLiteral("City:"))->page);
            }
            EXPECT_EQ(
                Find(texts, QStringLiteral("  Email:"))->page, Find(texts, QStringLiteral("Phone:"))->page);
        }
        // After the inner loop this holds the count for 48 points, so every form must have needed
        // at least three pages and gone through several breaks.
        EXPECT_GT(pagesBefore, 2) << form.name;
    }
    // The page breaks did fall on fill-ins, where the line and its label
    // must not be parted.
    EXPECT_GT(pagesStartingWithAFillIn, 0);
}

TEST_F(FormContentTest, TextFileHoldsUnderscoredFillInsAndTheQuestionsAsTyped)
{
    // The first entry has to be the survey, since CSurveyReport is built by name below.
    const FormCase& survey = Forms()[0];
    // The widths the same font takes on the printer.
    auto measure = BuildPreview(survey);
    const int w = measure->m_rcText.width();
    // True when the run of underscores is as long as the width allows: the string fits and one
    // more underscore would not. With a width of 500 and underscores 6 wide, a string of 496
    // passes, as 502 is too much, but one of 490 fails, as 496 would still fit.
    const auto fits = [&](const QString& s, int width) {
        return measure->TextWidth(1, s) <= width && measure->TextWidth(1, s + QLatin1Char('_')) > width;
    };

    WriteSection(survey, "PrintTo=2\r\n");
    // Given without an extension; the report adds .TXT, as the name checked below shows.
    m_saveAs = m_dir.file(QStringLiteral("survey"));
    {
        // The block ends the report and the document before the file is read.
        auto doc = Doc();
        CSurveyReport report;
        EXPECT_FALSE(report.Build(doc.get()));
        EXPECT_TRUE(m_bWaitClosed);
    }
    const QString written = m_dir.file(QStringLiteral("survey.TXT"));
    EXPECT_EQ(m_opened, QStringList({ written }));
    const QStringList lines = QString::fromUtf8(kftest::readFile(written)).split(QStringLiteral("\r\n"));
    // Asserted, not expected, because the lines up to index 10 are read below.
    ASSERT_GT(lines.size(), 10);
    // The title is the file's title line only.
    EXPECT_EQ(lines[0], QStringLiteral("Kinfold Survey - ") + GetToday(6));
    EXPECT_EQ(lines.mid(1).filter(QStringLiteral("Kinfold Survey")), QStringList());
    EXPECT_EQ(lines[2], QStringLiteral("Please help us keep our records up to date."));

    const QRegularExpression name(QStringLiteral("^Name:_+$"));
    EXPECT_TRUE(name.match(lines[3]).hasMatch()) << lines[3].toStdString();
    EXPECT_TRUE(fits(lines[3], w));
    // The two blanks before State and Zip are inside the captures, because they count towards the
    // quarter of the width that each field may take.
    const QRegularExpression city(QStringLiteral("^(City:_+)(  State:_+)(  Zip:_+)$"));
    const QRegularExpressionMatch m = city.match(lines[5]);
    ASSERT_TRUE(m.hasMatch()) << lines[5].toStdString();
    EXPECT_TRUE(fits(m.captured(1), w / 2));
    EXPECT_TRUE(fits(m.captured(2), w / 4));
    EXPECT_TRUE(fits(m.captured(3), w / 4));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Country:_+  New address\\?  ____Yes  ____No$"))
                    .match(lines[6])
                    .hasMatch())
        << lines[6].toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Phone:_+  Email:_+$")).match(lines[7]).hasMatch())
        << lines[7].toStdString();
    // A section: an empty line, then its heading.
    EXPECT_EQ(lines[9], QString());
    EXPECT_EQ(lines[10], QStringLiteral("Family member names and birthdates (use back if needed)"));
    // A count of one for a whole line also shows that the question was not wrapped and that its
    // typed underscores were neither stretched nor cut.
    for (const char* question :
        { "Would you and your family attend a family reunion?  ____Yes  ____No  ____Don't know",
            "What would be a reasonable cost per family? ____________" })
        EXPECT_EQ(lines.count(QLatin1String(question)), 1) << question;
    // A fill-in without label is a line of underscores over the width.
    const QStringList blanks = lines.filter(QRegularExpression(QStringLiteral("^_+$")));
    ASSERT_EQ(blanks.size(), 3);
    EXPECT_TRUE(fits(blanks[0], w));
    // The file ends in CR LF, so the split leaves an empty last entry and the last printed line is
    // the one before it.
    ASSERT_EQ(lines.last(), QString());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^4\\._+$")).match(lines[lines.size() - 2]).hasMatch());
}

TEST_F(FormContentTest, RichTextFileHoldsTheFormInOrder)
{
    for (const FormCase& form : Forms()) {
        SCOPED_TRACE(form.name);
        WriteSection(form, "PrintTo=1\r\n");
        m_saveAs = m_dir.file(QString::fromLatin1(form.section));
        // The list is compared whole, so the file opened for the form before must not remain in
        // it.
        m_opened.clear();
        {
            auto doc = Doc();
            const std::unique_ptr<CReport> report = form.make();
            EXPECT_FALSE(report->Build(doc.get()));
        }
        const QString path = m_dir.file(QString::fromLatin1(form.section) + QStringLiteral(".RTF"));
        EXPECT_EQ(m_opened, QStringList({ path }));
        // Starts at -1, so a converter that never reports a status counts as failed.
        int status = -1;
        const QString text = QString::fromUtf8(kftest::runCommand("unrtf", { "--text", path }, &status));
        ASSERT_EQ(status, 0);
        // An independent reader finds every label and question in order.
        qsizetype at = 0;
        // Each search starts behind the previous find, so a label that occurs twice must be found
        // twice, and a swapped pair fails. A token loses its two leading characters and its _W
        // part, and its blanks are reduced: "  State:_W/4" is looked up as "State:". A fill-in
        // without a label leaves nothing to look for and is skipped.
        for (const QString& token : form.expected) {
            QString item = token.mid(2);
            item.remove(QRegularExpression(QStringLiteral("_W(/[24])?$")));
            item = item.simplified();
            if (item.isEmpty())
                continue;
            const qsizetype found = text.indexOf(item, at);
            // Must stop here on a miss, or the next search would start from a position worked out
            // from -1.
            ASSERT_GE(found, 0) << item.toStdString();
            at = found + item.size();
        }
    }
}

// A word processor reads the Rich Text of each form with the fields that
// share a line on paper on one line, on Letter and on A4, and with the
// forms' page footer.
TEST_F(FormContentTest, RichTextFillInsShareTheirLinesInAWordProcessor)
{
    if (!HaveSoffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QStringList files;
    // Letter comes first and A4 second; the page width check below tells them apart by the index
    // in the list.
    for (const bool a4 : { false, true }) {
        for (const FormCase& form : Forms()) {
            WriteSection(form, "PrintTo=1\r\n");
            // Both rounds use the same sections, so the suffix keeps the A4 files from replacing
            // the Letter ones.
            const QString name = QString::fromLatin1(form.section) + (a4 ? QStringLiteral("A4") : QString());
            m_saveAs = m_dir.file(name);
            auto doc = a4 ? A4Doc() : Doc();
            const std::unique_ptr<CReport> report = form.make();
            EXPECT_FALSE(report->Build(doc.get()));
            files << m_dir.file(name + QStringLiteral(".RTF"));
        }
    }
    const QString out = m_dir.file(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QStringList pdfs = ConvertWithLibreOffice(files, out);
    for (qsizetype i = 0; i < pdfs.size(); ++i) {
        SCOPED_TRACE(pdfs[i].toStdString());
        const std::vector<PdfPage> pages = PdfPages(pdfs[i]);
        ASSERT_FALSE(pages.empty());
        // PDF widths are in points, 72 to the inch: Letter is 8.5 * 72 = 612 and A4, 210 mm wide,
        // is about 595. Indexes 0 to 2 are the three Letter files, so this needs the PDFs in the
        // order of files.
        EXPECT_NEAR(pages[0].width, i < 3 ? 612 : 595, 1);
        const PdfPage& first = pages[0];
        EXPECT_TRUE(OnOneLine(first, QStringLiteral("City:"), QStringLiteral("State:")));
        EXPECT_TRUE(OnOneLine(first, QStringLiteral("City:"), QStringLiteral("Zip:")));
        EXPECT_TRUE(OnOneLine(first, QStringLiteral("Phone:"), QStringLiteral("Email:")));
        // The lookup goes by single words, so "address?" stands for the text "New address?".
        EXPECT_TRUE(OnOneLine(first, QStringLiteral("Country:"), QStringLiteral("address?")));
        // No word runs past the right margin, half an inch from the edge.
        for (const PdfPage& p : pages)
            for (const PdfWord& w : p.words)
                EXPECT_LE(w.xMax, p.width - 36 + 1) << w.text.toStdString();
        EXPECT_TRUE(HasPageNumberFooter(first));
    }
}

TEST_F(FormContentTest, CancelledSaveDialogBuildsNothing)
{
    for (const FormCase& form : Forms()) {
        for (const char* target : { "1", "2" }) {
            SCOPED_TRACE(QStringLiteral("%1 to %2")
                             .arg(QLatin1String(form.name), QLatin1String(target))
                             .toStdString());
            WriteSection(form, QByteArray("PrintTo=") + target + "\r\n");
            // An empty name is the save dialog's answer for Cancel.
            m_saveAs.clear();
            m_opened.clear();
            m_bWaitClosed = false;
            {
                auto doc = Doc();
                const std::unique_ptr<CReport> report = form.make();
                // A finished file gives false as well, so only the checks after this block show
                // that nothing was made.
                EXPECT_FALSE(report->Build(doc.get()));
            }
            EXPECT_TRUE(m_opened.isEmpty());
            // It stopped before the wait dialog.
            EXPECT_FALSE(m_bWaitClosed);
            EXPECT_TRUE(
                QDir(m_dir.path()).entryList({ QStringLiteral("*.RTF"), QStringLiteral("*.TXT") }).isEmpty());
        }
    }
}

TEST_F(FormContentTest, FontSlotsComeFromTheSectionWithFixedWeights)
{
    const FormCase& form = Forms()[2];
    const struct {
        const char* keys;
        const char* face;
        int points;
        int italics;
    } cases[] = {
        { "", "Times New Roman", 12, 0 },
        { "FaceName=Liberation Sans\r\nPointSize=14\r\nBold=1\r\nItalics=1\r\n", "Liberation Sans", 14, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        WriteSection(form, c.keys);
        auto doc = BuildPreview(form);
        for (int slot = 0; slot < 2; ++slot) {
            const FONTSPEC& spec = doc->m_Fonts[static_cast<size_t>(slot)].m_Spec;
            EXPECT_EQ(spec.FaceName, QString::fromLatin1(c.face));
            EXPECT_EQ(spec.PointSize, c.points);
            EXPECT_EQ(spec.Italics, c.italics);
            // The weight goes with the slot: the heading slot is bold and the item slot is not,
            // whatever the section says, while face, size and italics apply to both.
            EXPECT_EQ(spec.Bold, slot == 0 ? 1 : 0);
        }
    }
}

TEST_F(FormContentTest, PrintedFormShowsTheTitleInThePageHeaderOnly)
{
    const FormCase& form = Forms()[0];
    // A font large enough for two pages.
    WriteSection(form, "PointSize=16\r\n");
    const QString pdf = m_dir.file(QStringLiteral("survey.pdf"));
    // This document prints to a PDF file and does not come from Doc(), so the default layout is
    // set here before the section is applied.
    auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(pdf));
    doc->SetDefaultLayout();
    doc->SetupPage(QString::fromLatin1(form.section));
    CSurveyReport report;
    ASSERT_TRUE(report.Build(doc.get()));
    // With one page the test could not show that the header is repeated.
    ASSERT_GE(doc->m_nPageCount, 2);
    EXPECT_EQ(PrintWhole(*doc), PrintResult::Printed);
    int status = -1;
    const QString text = PdfText(pdf, &status);
    ASSERT_EQ(status, 0);
    // A form feed ends the text of a page. The empty piece behind the last one is skipped, or the
    // count would be one too high.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), doc->m_nPageCount) << text.toStdString();
    for (const QString& page : pages) {
        const QStringList lines = NonBlankLines(page);
        ASSERT_GE(lines.size(), 2);
        // The header has to be the first line with text on each page, and the check after it shows
        // that the title does not come again further down.
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Kinfold Survey"))) << lines[0].toStdString();
        EXPECT_EQ(lines.mid(1).filter(QStringLiteral("Kinfold Survey")), QStringList());
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Please help us keep our records up to date.")));
    // This question stands near the end of the form, so finding it on the last page shows that the
    // printing got that far.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("families we might be missing?")));
}

} // namespace
