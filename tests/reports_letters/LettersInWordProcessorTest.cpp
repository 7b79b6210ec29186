// The letters' Rich Text as a word processor reads it: LibreOffice turns the
// files into PDF, and the words are found where the paper version has them.

#include "LetterTestSupport.h"

#include "reports/InvitationReport.h"
#include "reports/ThankYouReport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

QString Words(const QString& stem, int count)
{
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words << stem + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return words.join(u' ');
}

class LettersInWordProcessorTest : public LetterTest { };

TEST_F(LettersInWordProcessorTest, IndentsFootersAndFillInsAsOnPaper)
{
    if (!HaveSoffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    SetContacts(QStringLiteral("Smith Family Reunion"), QString(), QStringLiteral("12 Elm St"));
    SetDates(QStringLiteral("20270703"), QStringLiteral("20270705"));
    SetLocation(QStringLiteral("City Park"), QString(), Words(QStringLiteral("Place"), 40));
    WriteSettings(QStringLiteral("[Invitation]\r\nPrintTo=1\r\nIncludeRegistration=1\r\nBody=%1\r\n"
                                 "Conclusion=%2\r\nContact=\r\n[ThankYou]\r\nPrintTo=1\r\nBody=%3\r\n")
                      .arg(Words(QStringLiteral("Open"), 40), Words(QStringLiteral("Close"), 40),
                          Words(QStringLiteral("Gratitude"), 40))
                      .toLatin1());
    {
        CInvitationReport invitation;
        EXPECT_FALSE(BuildToFile(invitation, QStringLiteral("invitation")));
        CThankYouReport thanks;
        EXPECT_FALSE(BuildToFile(thanks, QStringLiteral("thanks")));
    }
    const QString out = m_dir.file(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QStringList pdfs = ConvertWithLibreOffice(
        { m_dir.file(QStringLiteral("invitation.RTF")), m_dir.file(QStringLiteral("thanks.RTF")) }, out);
    const std::vector<PdfPage> invitation = PdfPages(pdfs[0]);
    const std::vector<PdfPage> thanks = PdfPages(pdfs[1]);
    ASSERT_FALSE(invitation.empty());
    ASSERT_FALSE(thanks.empty());
    const PdfPage& page = invitation[0];
    // The paper the printer has: Letter.
    EXPECT_NEAR(page.width, 612, 1);
    EXPECT_NEAR(page.height, 792, 1);

    // The opening and closing texts wrap at the left margin, one inch in;
    // the place hangs at an inch and a half beside "Where".
    const double margin = 72;
    for (const char* stem : { "Open", "Close" }) {
        const std::vector<double> starts = LineStarts(page, QString::fromLatin1(stem));
        ASSERT_GE(starts.size(), 2u) << stem;
        for (const double x : starts)
            EXPECT_NEAR(x, margin, 1) << stem;
    }
    const PdfWord* where = page.Find(QStringLiteral("Where"));
    const PdfWord* park = page.Find(QStringLiteral("City"));
    ASSERT_TRUE(where && park);
    EXPECT_NEAR(where->xMin, margin, 1);
    EXPECT_NEAR(park->xMin, margin + 108, 1);
    const std::vector<double> place = LineStarts(page, QStringLiteral("Place"));
    ASSERT_GE(place.size(), 2u);
    for (const double x : place)
        EXPECT_NEAR(x, margin + 108, 1);

    // The registration form's fields that share a line on paper share it.
    EXPECT_TRUE(OnOneLine(invitation.back(), QStringLiteral("City:"), QStringLiteral("Zip:")));
    EXPECT_TRUE(OnOneLine(invitation.back(), QStringLiteral("City:"), QStringLiteral("State:")));
    EXPECT_TRUE(OnOneLine(invitation.back(), QStringLiteral("Country:"), QStringLiteral("address?")));

    // The letters have no page header or footer.
    for (const PdfPage& p : invitation)
        EXPECT_FALSE(HasPageNumberFooter(p));
    for (const PdfPage& p : thanks)
        EXPECT_FALSE(HasPageNumberFooter(p));
    for (const double x : LineStarts(thanks[0], QStringLiteral("Gratitude")))
        EXPECT_NEAR(x, margin, 1);
}

} // namespace

namespace {

// The invitation's schedule as a word processor lays it out: the times
// stand where the paper has them.
TEST_F(LettersInWordProcessorTest, ScheduleTimesStandWhereThePaperHasThem)
{
    if (!HaveSoffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    SetContacts(QStringLiteral("Smith Family Reunion"), QString(), QStringLiteral("12 Elm St"));
    SetDates(QStringLiteral("20270703"), QStringLiteral("20270705"));
    AddActivity("A", QStringLiteral("Picnic"), QStringLiteral("20270704"), QStringLiteral("1200"));
    AddActivity("M", QStringLiteral("Dinner"), QStringLiteral("20270704"), QStringLiteral("1830"));
    const QByteArray section = "IncludeSchedule=1\r\nIncludeRegistration=0\r\nBody=Come\r\nContact=\r\n";
    WriteSettings("[Invitation]\r\nPrintTo=1\r\n" + section);
    {
        CInvitationReport invitation;
        EXPECT_FALSE(BuildToFile(invitation, QStringLiteral("invitation")));
    }
    WriteSettings("[Invitation]\r\nPrintTo=0\r\n" + section);
    CInvitationReport paper;
    const std::vector<PdfPage> printed
        = PrintedPages("letter", m_dir.file(QStringLiteral("paper.pdf")), paper);
    const QString out = m_dir.file(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QStringList pdfs = ConvertWithLibreOffice({ m_dir.file(QStringLiteral("invitation.RTF")) }, out);
    const std::vector<PdfPage> read = PdfPages(pdfs[0]);
    ASSERT_FALSE(read.empty());
    ASSERT_FALSE(printed.empty());
    for (const char* word : { "Schedule", "12:00", "6:30", "Picnic", "Dinner" }) {
        const PdfWord* onPaper = printed[0].Find(QLatin1String(word));
        const PdfWord* inFile = read[0].Find(QLatin1String(word));
        ASSERT_TRUE(onPaper && inFile) << word;
        EXPECT_NEAR(inFile->xMin, onPaper->xMin, 1.5) << word;
    }
}

} // namespace
