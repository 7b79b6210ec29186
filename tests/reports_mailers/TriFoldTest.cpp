#include "MailerTestSupport.h"

#include "platform/printer/FixedPrinterDevice.h"
#include "platform/printer/QtPrinterDevice.h"
#include "reports/TriFoldReport.h"

#include <QFile>
#include <QFileInfo>

#include <iostream>
#include <set>

namespace {

using pagerec::Tag;

// The test printer: 600 dpi, letter (6600 pixels high), a quarter inch
// unprintable at every edge, so the cleared layout's text rectangle is
// 4800 x 6300.  The band is a third of the sheet, centred in it.
constexpr int kBandTop = (6300 - 6600 / 3) / 2; // 2050
constexpr int kBandBottom = kBandTop + 6600 / 3; // 4250
constexpr int kMailX = 2 * 4800 / 5; // 1920

class TriFoldTest : public MailerTest {
protected:
    std::unique_ptr<CPrintDoc> Build(bool expected = true)
    {
        auto doc = Doc();
        doc->SetupPage(QStringLiteral("TriFold"));
        CTriFoldReport report;
        EXPECT_EQ(report.Build(doc.get()), expected);
        return doc;
    }
    static int LineHeight(CPrintDoc& doc) { return doc.m_Fonts[0].m_nLineHeight; }
    // The mailing block: its lines at 2/5 of the width, centred on the band.
    static QStringList MailBlock(CPrintDoc& doc, const QStringList& lines)
    {
        const int lh = LineHeight(doc);
        int y = kBandTop + (kBandBottom - kBandTop - static_cast<int>(lines.size()) * lh) / 2;
        QStringList records;
        for (const QString& line : lines) {
            records << QStringLiteral("TEXT %1 %2|%3").arg(kMailX).arg(y).arg(line);
            y += lh;
        }
        return records;
    }
    static QStringList FoldMarks()
    {
        return { "HLIN 0 2050 150", "HLIN 4650 2050 150", "HLIN 0 4250 150", "HLIN 4650 4250 150" };
    }
    static QString Message(CPrintDoc& doc, const QString& text)
    {
        const CPrintFont& bold = doc.m_Fonts[0];
        return QStringLiteral("TEXT %1 %2|%3")
            .arg(2 * bold.m_nAveCharWidth)
            .arg(kBandBottom - 3 * bold.m_nLineHeight / 2)
            .arg(text);
    }
};

TEST_F(TriFoldTest, OnePagePerFamilyWithBothAddressesFoldMarksAndMessage)
{
    const long carter = AddFamily({ "Carter", "Cy", "9 Elm Rd", "Austin", "TX", "73301" });
    AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" });
    AddFamily({ "Baker", "Bo", "", "", "OR", "" });
    SetAddress2AndCountry(carter, "Apt 4", "USA");
    SetContacts(QStringLiteral("Smith Reunion"), QString(), QStringLiteral("PO Box 7\r\nDover, DE 19901"));
    // Margins, header and footer of the section do not reach the mailer.
    WriteSettings("[TriFold]\r\nLeftMargin=200\r\nTopMargin=300\r\nPrintHeader=1\r\nStartPage=5\r\n");

    auto doc = Build();
    EXPECT_EQ(doc->m_szTitle, QStringLiteral("TriFold List"));
    EXPECT_EQ(doc->m_Layout, PAGELAYOUT::Zero());
    EXPECT_EQ(doc->m_rcText, (RECT { 0, 0, 4800, 6300 }));
    ASSERT_EQ(doc->m_nPageCount, 3);
    // Each family is announced before its page is begun.
    EXPECT_EQ(m_waitSteps, QStringList({ "Page 1", "Page 1", "Page 2" }));
    EXPECT_TRUE(m_bWaitClosed);
    EXPECT_TRUE(m_prompts.isEmpty());

    // Only the regular font is selected, once at the start.
    const int lh = LineHeight(*doc);
    const QStringList first = Records(doc->PageText(1));
    QStringList expected { "FONT 1" };
    expected << MailBlock(*doc, { "Ann Adams", "1 Main St", "Springfield, IL 62701" });
    expected << "JUST 1" << QStringLiteral("MOVE 0 %1").arg(kBandTop + lh) << "TEXT 0 0|Smith Reunion"
             << "JUST 1" << QStringLiteral("MOVE 0 %1").arg(kBandTop + lh + doc->m_Fonts[1].m_nLineHeight)
             << "TEXT 0 0|PO Box 7";
    EXPECT_EQ(first.mid(0, expected.size()), expected);
    EXPECT_EQ(Records(doc->PageText(1), Tag::HLine), FoldMarks());
    EXPECT_EQ(first.last(), Message(*doc, QStringLiteral("Kinfold Information")));
    EXPECT_TRUE(first.contains(QStringLiteral("TEXT 0 0|Dover, DE 19901")));

    // Every other page carries the next family in name order.
    const QStringList second = Records(doc->PageText(2), Tag::Text);
    EXPECT_EQ(second.mid(0, 2), MailBlock(*doc, { "Bo Baker", "OR" }));
    const QStringList third = Records(doc->PageText(3), Tag::Text);
    EXPECT_EQ(
        third.mid(0, 5), MailBlock(*doc, { "Cy Carter", "9 Elm Rd", "Apt 4", "Austin, TX 73301", "USA" }));
    for (int page = 2; page <= 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Records(doc->PageText(page), Tag::HLine), FoldMarks());
        EXPECT_TRUE(Records(doc->PageText(page)).contains(QStringLiteral("TEXT 0 0|Smith Reunion")));
    }
}

TEST_F(TriFoldTest, WithoutAddressesEveryFamilyStillGetsFoldMarksAndMessage)
{
    AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" });
    AddFamily({ "Baker", "Bo" });
    SetContacts(QStringLiteral("Smith Reunion"), QString(), QStringLiteral("PO Box 7"));
    WriteSettings("[TriFold]\r\nIncludeMailAddr=0\r\nIncludeReturnAddr=0\r\nMessage=Open at once\r\n");
    auto doc = Build();
    ASSERT_EQ(doc->m_nPageCount, 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        // A new page starts with the font and the alignment in force.
        QStringList expected { "FONT 1" };
        if (page > 1)
            expected << "JUST 0";
        expected << FoldMarks() << Message(*doc, QStringLiteral("Open at once"));
        EXPECT_EQ(Records(doc->PageText(page)), expected);
    }
}

TEST_F(TriFoldTest, ReturnAddressBlocks)
{
    AddFamily({ "Adams", "Ann" });
    const struct {
        const char* name;
        const char* title;
        const char* address;
        QStringList lines; // the texts of the block before its line end
    } cases[] = {
        // Nothing stored: only the block's line end.
        { "empty", "", "", {} },
        { "title only", "Smith Reunion", "", { "Smith Reunion", "" } },
        { "address only", "", "PO Box 7\r\nDover", { "PO Box 7", "Dover" } },
        // A line too long for the page wraps at a blank.
        { "long line", "T",
            "Ninety nine very long words of an address line that runs on and on well past the right "
            "edge of this page so that it has to wrap onto a second line of the return address",
            { "?" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetContacts(QString::fromLatin1(c.title), QString(), QString::fromLatin1(c.address));
        WriteSettings("[TriFold]\r\nIncludeMailAddr=0\r\nMessage=\r\n");
        auto doc = Build();
        QStringList texts = Records(doc->PageText(1), Tag::Text);
        // The last text is the (empty) message.
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.takeLast(), Message(*doc, QString()));
        QStringList lines;
        for (const QString& t : texts) {
            EXPECT_TRUE(t.startsWith(QStringLiteral("TEXT 0 0|"))) << t.toStdString();
            lines << t.mid(9);
        }
        // The line end closes the line in progress and leaves an empty one.
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({ "", "" }));
        const QStringList block = lines.mid(0, lines.size() - 2);
        if (c.lines != QStringList { "?" }) {
            EXPECT_EQ(block, c.lines);
        } else {
            // Wrapped at its blanks, every word in its order, each line
            // inside the room left of the mailing block.
            ASSERT_GE(block.size(), 3);
            EXPECT_EQ(block[0], QStringLiteral("T"));
            EXPECT_EQ(QStringList(block.mid(1)).join(u' ').simplified(), QString::fromLatin1(c.address));
            for (const QString& line : block)
                EXPECT_LT(doc->TextWidth(1, line), kMailX) << line.toStdString();
        }
        // The block starts one line of the bold font below the upper fold
        // and each line break steps down one line of the regular font.
        const QStringList moves = Records(doc->PageText(1), Tag::Move);
        ASSERT_FALSE(moves.isEmpty());
        const int top = kBandTop + LineHeight(*doc);
        EXPECT_EQ(moves[0], QStringLiteral("MOVE 0 %1").arg(top));
        EXPECT_EQ(moves.last(),
            QStringLiteral("MOVE 0 %1").arg(top + (moves.size() - 1) * doc->m_Fonts[1].m_nLineHeight));
    }
}

// A mailing block too tall for the band at its size is printed smaller,
// every line whole, inside the band and right of the return address's room.
TEST_F(TriFoldTest, AMailingBlockTallerThanTheBandIsPrintedSmallerAndWholeInsideIt)
{
    const long id = AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" });
    SetAddress2AndCountry(id, "Apt 4", "USA");
    WriteSettings("[TriFold]\r\nPointSize=100\r\nIncludeReturnAddr=0\r\n");
    auto doc = Build();
    ASSERT_GT(5 * LineHeight(*doc), kBandBottom - kBandTop);
    QStringList lines;
    int slot = 1;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(doc->PageText(1))) {
        if (r.tag == Tag::Font)
            slot = r.num(0);
        EXPECT_NE(r.tag, Tag::ClipText) << r.text.toStdString();
        if (r.tag != Tag::Text || r.num(0) != kMailX)
            continue;
        SCOPED_TRACE(r.text.toStdString());
        lines << r.text;
        const CPrintFont& f = doc->m_Fonts[static_cast<size_t>(slot)];
        EXPECT_LT(f.m_Spec.PointSize, 100);
        EXPECT_GE(r.num(1), kBandTop);
        EXPECT_LE(r.num(1) + f.m_nHeight, kBandBottom);
        EXPECT_LE(r.num(0) + doc->TextWidth(slot, r.text), doc->m_rcText.right);
    }
    EXPECT_EQ(lines, QStringList({ "Ann Adams", "1 Main St", "Apt 4", "Springfield, IL 62701", "USA" }));
}

TEST_F(TriFoldTest, SelectedFamiliesOnly)
{
    const long adams = AddFamily({ "Adams", "Ann" });
    AddFamily({ "Baker", "Bo" });
    const long carter = AddFamily({ "Carter", "Cy" });
    WriteSettings("[TriFold]\r\nFilter=1\r\nIncludeReturnAddr=0\r\n");

    AnswerSelection(std::vector<long> { carter, adams });
    {
        auto doc = Build();
        EXPECT_EQ(m_prompts, QStringList({ QStringLiteral("Select families to address mailings for") }));
        ASSERT_EQ(doc->m_nPageCount, 2);
        EXPECT_TRUE(Records(doc->PageText(1), Tag::Text)[0].endsWith(QStringLiteral("|Ann Adams")));
        EXPECT_TRUE(Records(doc->PageText(2), Tag::Text)[0].endsWith(QStringLiteral("|Cy Carter")));
        EXPECT_EQ(m_waitSteps, QStringList({ "Page 1", "Page 1" }));
        EXPECT_TRUE(MarkFiles().isEmpty());
    }

    // Cancel in the selection: nothing is built.
    AnswerSelection(std::nullopt);
    m_waitSteps.clear();
    {
        auto doc = Build(false);
        EXPECT_TRUE(NothingBuilt(*doc));
    }
}

TEST_F(TriFoldTest, CancelInTheWaitDialogKeepsThePagesBuilt)
{
    for (const char* name : { "Adams", "Baker", "Carter", "Diaz" })
        AddFamily({ name, "X" });
    m_nCancelAt = 3;
    auto doc = Build();
    EXPECT_EQ(doc->m_nPageCount, 2);
    EXPECT_TRUE(m_bWaitClosed);
}

// The sheet is folded at its thirds: the fold marks lie at a third and two
// thirds of the paper's height whatever edges the printer leaves, and they
// and the return address keep at least a quarter inch from the paper's
// sides, also where the printer leaves none (a PDF file).  Letter at 600
// dpi: the folds at 2200 and 4400 pixels from the paper's top.
TEST_F(TriFoldTest, FoldsAtTheSheetsThirdsWithAnyPrinterEdges)
{
    AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" });
    SetContacts(QStringLiteral("Smith Reunion"), QString(), QStringLiteral("PO Box 7"));
    WriteSettings("[TriFold]\r\n");
    const struct {
        const char* name;
        QRect printable; // on the 5100 x 6600 sheet
        int left, right; // the paper's left and right edges kept, in pixels
    } cases[] = {
        { "a quarter inch all round", QRect(150, 150, 4800, 6300), 150, 150 },
        { "1/4 in at the top, 1/2 in at the bottom", QRect(150, 150, 4800, 6150), 150, 150 },
        { "1/2 in at the top, 1/6 in at the bottom", QRect(150, 300, 4800, 6200), 150, 150 },
        { "1/2 in at the left, 1/4 in at the right", QRect(300, 150, 4650, 6300), 300, 150 },
        { "no edge at all", QRect(0, 0, 5100, 6600), 150, 150 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = std::make_unique<CPrintDoc>(
            std::make_unique<CFixedPrinterDevice>(600, 600, QSize(5100, 6600), c.printable));
        doc->SetupPage(QStringLiteral("TriFold"));
        CTriFoldReport report;
        ASSERT_TRUE(report.Build(doc.get()));
        ASSERT_EQ(doc->m_nPageCount, 1);
        const int ox = c.printable.left();
        const int oy = c.printable.top();
        const int left = c.left - ox;
        const int markRight = 5100 - c.right - 150 - ox;
        EXPECT_EQ(Records(doc->PageText(1), Tag::HLine),
            QStringList({ QStringLiteral("HLIN %1 %2 150").arg(left).arg(2200 - oy),
                QStringLiteral("HLIN %1 %2 150").arg(markRight).arg(2200 - oy),
                QStringLiteral("HLIN %1 %2 150").arg(left).arg(4400 - oy),
                QStringLiteral("HLIN %1 %2 150").arg(markRight).arg(4400 - oy) }));
        // The return address one line below the upper fold, at the left edge.
        const QStringList moves = Records(doc->PageText(1), Tag::Move);
        ASSERT_FALSE(moves.isEmpty());
        EXPECT_EQ(moves[0], QStringLiteral("MOVE %1 %2").arg(left).arg(2200 - oy + LineHeight(*doc)));
        // The message near the lower fold.
        const QStringList texts = Records(doc->PageText(1), Tag::Text);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.last(),
            QStringLiteral("TEXT %1 %2|Kinfold Information")
                .arg(left + 2 * doc->m_Fonts[0].m_nAveCharWidth)
                .arg(4400 - oy - 3 * LineHeight(*doc) / 2));
    }
}

// A return address longer than the room between the upper fold and the
// message never adds a page: each family stays one sheet.  It is printed
// smaller until it fits whole; only what even the smallest type cannot hold
// is cut after the last line that does, marked at its end; blank lines left
// out need no mark.
TEST_F(TriFoldTest, ALongReturnAddressIsCutAboveTheMessageAndEachFamilyStaysOneSheet)
{
    AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" });
    AddFamily({ "Baker", "Bo", "2 Oak Ave", "Salem", "OR", "97301" });
    QString manyLines;
    for (int i = 1; i <= 60; ++i)
        manyLines += QStringLiteral("L%1\r\n").arg(i, 2, 10, QLatin1Char('0'));
    QString oneLine;
    while (oneLine.size() < 480)
        oneLine += QStringLiteral("Reunion Road ");
    const struct {
        const char* name;
        QString address;
        const char* pointSize;
        bool marked;
    } cases[] = {
        { "sixty lines", manyLines, "10", true },
        { "one line that wraps, printed smaller", oneLine, "36", false },
        { "a line and two hundred line breaks",
            QStringLiteral("PO Box 7") + QString(QStringLiteral("\r\n")).repeated(200), "10", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetContacts(QStringLiteral("Smith Reunion"), QString(), c.address);
        WriteSettings(QByteArray("[TriFold]\r\nIncludeMailAddr=0\r\nPointSize=") + c.pointSize + "\r\n");
        auto doc = Build();
        ASSERT_EQ(doc->m_nPageCount, 2);
        for (int page = 1; page <= 2; ++page) {
            SCOPED_TRACE(page);
            const int messageTop = kBandBottom - 3 * LineHeight(*doc) / 2;
            // Every visible line of the block ends above the message, in
            // the font it is printed in.
            const QStringList records = Records(doc->PageText(page));
            int y = 0;
            int slot = 1;
            QString lastVisible;
            int lastSlot = 1;
            for (const QString& r : records) {
                if (r.startsWith(QStringLiteral("FONT ")))
                    slot = r.mid(5).toInt();
                if (r.startsWith(QStringLiteral("MOVE ")))
                    y = r.section(QLatin1Char(' '), 2, 2).toInt();
                if (r.startsWith(QStringLiteral("TEXT 0 0|")) && !r.mid(9).trimmed().isEmpty()) {
                    EXPECT_LE(y + doc->m_Fonts[static_cast<size_t>(slot)].m_nLineHeight, messageTop)
                        << r.toStdString();
                    lastVisible = r.mid(9);
                    lastSlot = slot;
                }
            }
            EXPECT_EQ(lastVisible.endsWith(QLatin1String(CTriFoldReport::kCutMark)), c.marked)
                << lastVisible.toStdString();
            // What is not marked is there whole.
            if (!c.marked) {
                QString shown;
                for (const QString& r : records)
                    if (r.startsWith(QStringLiteral("TEXT 0 0|")))
                        shown += r.mid(9) + u' ';
                EXPECT_EQ(shown.simplified(),
                    (QStringLiteral("Smith Reunion ")
                        + QString(c.address).replace(QStringLiteral("\r\n"), QStringLiteral(" ")))
                        .simplified());
            }
            // It keeps left of the mailing block.
            EXPECT_LE(doc->TextWidth(lastSlot, lastVisible.trimmed()), kMailX);
        }
    }
}

TEST_F(TriFoldTest, AnEmptyAddressBookGivesOneBlankPage)
{
    auto doc = Build();
    EXPECT_EQ(doc->m_nPageCount, 1);
    EXPECT_EQ(Records(doc->PageText(1)), QStringList({ "FONT 1" }));
    EXPECT_TRUE(m_waitSteps.isEmpty());
}

} // namespace

namespace {

// The words of a text as pdftotext reads them, one by one.
QStringList Words(const QString& text)
{
    return text.simplified().split(u' ', Qt::SkipEmptyParts);
}

} // namespace

// Families with long names and five address lines, a long return address
// and a long message, on Letter and A4 at 10 to 24 points: in the printed
// PDF no word box meets another, every word of the mailing address, the
// return address and the message is there, and every word lies between the
// folds.
TEST_F(TriFoldTest, ThePrintedBlocksNeverMeetAndEveryWordIsThere)
{
    const long id = AddFamily({ "Montgomery-Whitfield", "Christopher and Elizabeth",
        "1234 Grand Reunion Boulevard", "Mwanza", "WI", "53703-1234" });
    SetAddress2AndCountry(id, "Apartment 5678, Building C", "United States of America");
    const QString title = QStringLiteral("Adams Family Reunion 2026 - Mwanza, Wisconsin");
    const QString address = QStringLiteral(
        "c/o Ann Adams-Baker\r\n4321 Old Homestead Road, Suite 200\r\nMwanza, WI 53703-1234");
    SetContacts(title, QString(), address);
    const QString message = QStringLiteral(
        "Kinfold Information: the Adams family reunion, July 3-5, 2026, at Mwanza Lake Park - come!");
    const QStringList expected
        = Words(QStringLiteral(
              "Christopher and Elizabeth Montgomery-Whitfield 1234 Grand Reunion Boulevard Apartment 5678, "
              "Building C Mwanza, WI 53703-1234 United States of America"))
        + Words(title) + Words(QString(address).replace(QStringLiteral("\r\n"), QStringLiteral(" ")))
        + Words(message);
    const QByteArray saved = qgetenv("PAPERSIZE");
    int overlaps = 0;
    int missing = 0;
    int outside = 0;
    for (const char* paper : { "letter", "a4" })
        for (int points : { 10, 14, 18, 24 }) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 pt").arg(QLatin1String(paper)).arg(points).toStdString());
            WriteSettings("[TriFold]\r\nPointSize=" + QByteArray::number(points)
                + "\r\nMessage=" + message.toLatin1() + "\r\n");
            qputenv("PAPERSIZE", paper);
            const QString pdf = m_dir.file(QStringLiteral("trifold.pdf"));
            QFile::remove(pdf);
            {
                auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(pdf));
                ASSERT_TRUE(doc->m_bPrinterOK);
                doc->SetupPage(QStringLiteral("TriFold"));
                CTriFoldReport report;
                ASSERT_TRUE(report.Build(doc.get()));
                ASSERT_EQ(PrintWhole(*doc), PrintResult::Printed);
            }
            const std::vector<PdfPage> pages = PdfPages(pdf);
            ASSERT_EQ(pages.size(), 1U);
            const PdfPage& page = pages[0];
            for (size_t i = 0; i < page.words.size(); ++i) {
                const PdfWord& a = page.words[i];
                // Between the folds at a third and two thirds of the sheet.
                if (a.yMin < page.height / 3 || a.yMax > 2 * page.height / 3 || a.xMin < 0
                    || a.xMax > page.width) {
                    ++outside;
                    ADD_FAILURE() << "outside the folds: " << a.text.toStdString();
                }
                for (size_t j = i + 1; j < page.words.size(); ++j) {
                    const PdfWord& b = page.words[j];
                    constexpr double kSlack = 0.5;
                    if (a.xMin + kSlack < b.xMax && b.xMin + kSlack < a.xMax && a.yMin + kSlack < b.yMax
                        && b.yMin + kSlack < a.yMax) {
                        ++overlaps;
                        ADD_FAILURE() << a.text.toStdString() << " meets " << b.text.toStdString();
                    }
                }
            }
            QStringList found;
            for (const PdfWord& w : page.words)
                found << w.text;
            for (const QString& word : expected)
                if (!found.removeOne(word)) {
                    ++missing;
                    ADD_FAILURE() << "not printed whole: " << word.toStdString();
                }
        }
    if (saved.isNull())
        qunsetenv("PAPERSIZE");
    else
        qputenv("PAPERSIZE", saved);
    std::cout << "tri-fold words meeting another: " << overlaps << ", words not printed whole: " << missing
              << ", words outside the folds: " << outside << "\n";
}

// Each family's mailing block is fitted on its own page, in the size its
// lines need: the fonts belong to the whole document, so a page built
// early still fits in the font its records name once every later page has
// taken the sizes it needs, more sizes than there are spare font slots.
TEST_F(TriFoldTest, EachPageKeepsTheSizeItsMailingBlockWasFittedIn)
{
    const char* surnames[] = { "Adams", "Baker", "Carter", "Diaz", "Evans", "Fox", "Gray", "Hill", "Ito",
        "Jones", "King", "Lopez" };
    int n = 0;
    for (const char* surname : surnames) {
        // Given names from 20 to 53 letters: each family a longer line, each
        // held on one line by a smaller size.
        AddFamily({ surname, QString(20 + 3 * n++, u'W').toLatin1().constData(), "1 Main St", "Salem", "OR",
            "97301" });
    }
    WriteSettings("[TriFold]\r\nPointSize=24\r\nIncludeReturnAddr=0\r\nMessage=\r\n");
    auto doc = Build();
    ASSERT_EQ(doc->m_nPageCount, 12);
    std::set<int> sizes;
    for (int page = 1; page <= doc->m_nPageCount; ++page) {
        SCOPED_TRACE(page);
        int slot = 1;
        int lines = 0;
        for (const pagerec::PageRecord& r : pagerec::ParsePage(doc->PageText(page))) {
            if (r.tag == Tag::Font)
                slot = r.num(0);
            if (r.tag != Tag::Text || r.num(0) != kMailX)
                continue;
            ++lines;
            EXPECT_LE(r.num(0) + doc->TextWidth(slot, r.text), doc->m_rcText.right) << r.text.toStdString();
            if (r.text.startsWith(u'W'))
                sizes.insert(doc->m_Fonts[static_cast<size_t>(slot)].m_Spec.PointSize);
        }
        EXPECT_EQ(lines, 3);
    }
    // The longer names did take smaller sizes than the shorter ones.
    EXPECT_GT(sizes.size(), 3U);
}

// A message too long for one line even in the smallest type takes a second
// line above the first, both inside the lower fold, and the mailing block
// keeps above it.
TEST_F(TriFoldTest, AMessageTooLongForOneLineTakesASecondAndTheMailingBlockKeepsAboveIt)
{
    AddFamily({ "Adams", "Ann", "1 Main St", "Springfield", "IL", "62701" });
    QByteArray message;
    for (int i = 0; i < 15; ++i)
        message += "WWWWWWWWW ";
    message = message.trimmed();
    WriteSettings("[TriFold]\r\nPointSize=24\r\nIncludeReturnAddr=0\r\nMessage=" + message + "\r\n");
    auto doc = Build();
    const int messageX = 2 * doc->m_Fonts[0].m_nAveCharWidth;
    int slot = 1;
    QStringList messageLines;
    int messageTop = kBandBottom;
    int mailingBottom = 0;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(doc->PageText(1))) {
        if (r.tag == Tag::Font)
            slot = r.num(0);
        if (r.tag != Tag::Text)
            continue;
        const CPrintFont& f = doc->m_Fonts[static_cast<size_t>(slot)];
        if (r.num(0) == messageX) {
            messageLines << r.text;
            messageTop = std::min(messageTop, r.num(1));
            EXPECT_LE(r.num(1) + f.m_nHeight, kBandBottom) << r.text.toStdString();
            EXPECT_LE(r.num(0) + doc->TextWidth(slot, r.text.trimmed()), doc->m_rcText.right);
        } else if (r.num(0) == kMailX) {
            mailingBottom = std::max(mailingBottom, r.num(1) + f.m_nHeight);
        }
    }
    ASSERT_EQ(messageLines.size(), 2);
    EXPECT_EQ(messageLines.join(u' ').simplified(), QString::fromLatin1(message));
    EXPECT_GT(mailingBottom, 0);
    EXPECT_LE(mailingBottom, messageTop);
}
