/*
 * Builds the invitation and reminder letters from records and a settings text, and checks the
 * result as text lines, RTF, page records and PDF words. A test first fills the records and writes
 * the settings, then builds, because the build takes its content from both. The text tests go
 * through TextLetter and the page tests through Pages, and both get the report from Report.
 * Without a PrintTo setting the letter becomes pages, PrintTo=1 gives RTF and PrintTo=2 a text
 * file. File builds write to m_saveAs and are checked through m_opened, so a test that builds more
 * than once depends on what the previous build left there.
 */
#include "LetterTestSupport.h"

#include "platform/printer/QtPrinterDevice.h"
#include "reports/InvitationReport.h"
#include "util/DateTime.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <iostream>
#include <map>
#include <set>

namespace {

// GoogleTest makes a new fixture object for each test, so members start fresh in every test but
// carry over between several builds inside one.
class InvitationTest : public LetterTest {
protected:
    // A reunion with every detail filled in and a schedule entered out of
    // order: two events on the first day, one on the second.
    void FullReunion()
    {
        // The second argument is the logo's path, left empty here so that the heading has the full
        // width. Address lines are separated by \r\n.
        SetContacts(QStringLiteral("Smith Family Reunion"), QString(),
            QStringLiteral("12 Elm St\r\nSpringfield, IL 62701"), QStringLiteral("www.smith.example"),
            QStringLiteral("555-0100"), QStringLiteral("smiths@example.com"));
        // Days are written as yyyyMMdd. Two days in the same month and year share one heading
        // line, here "July 3-5, 2027".
        SetDates(QStringLiteral("20270703"), QStringLiteral("20270705"));
        // The order is name, directions, address, while the letter prints the address above the
        // directions.
        SetLocation(QStringLiteral("City Park"), QStringLiteral("Take exit 5.\r\nTurn left at the lake."),
            QStringLiteral("1 Park Road\r\nSpringfield"));
        SetLodging(QStringLiteral("Lakeside Motel, 555-0199"));
        // The first activity added is the last to be printed: Softball on the 4th has to come
        // after both events of the 3rd. The time is hhmm on the 24 hour clock, so 1400 prints as
        // 2:00 pm.
        AddActivity("A", QStringLiteral("Softball"), QStringLiteral("20270704"), QStringLiteral("1400"));
        AddActivity("M", QStringLiteral("Breakfast"), QStringLiteral("20270703"), QStringLiteral("0800"));
        AddActivity("A", QStringLiteral("Games"), QStringLiteral("20270703"), QStringLiteral("1330"));
    }
    // Builds the kind into a text file and returns its lines.
    QStringList TextLetter(const QString& kind = QString::fromLatin1(CInvitationReport::kInvitation))
    {
        // Some tests build several letters, so the list is emptied to make the check below see
        // this build's file alone.
        m_opened.clear();
        const QStringList lines = BuildText(Report(kind), QStringLiteral("letter.txt"));
        // Exactly one file was opened, the one chosen for saving. EXPECT is needed here because
        // GoogleTest's ASSERT macros only work in functions that return void.
        EXPECT_EQ(m_opened, QStringList({ m_saveAs }));
        return lines;
    }
    // Builds the kind into pages.
    std::unique_ptr<CPrintDoc> Pages(
        const QString& kind = QString::fromLatin1(CInvitationReport::kInvitation))
    {
        return BuildPages(Report(kind), CInvitationReport::kInvitation);
    }
    // The kind has to be set before the build, since it decides both the heading and the settings
    // section that is read. The caller owns the report and sees it through the base class.
    static std::unique_ptr<CReport> Report(const QString& kind)
    {
        auto report = std::make_unique<CInvitationReport>();
        report->m_strKind = kind;
        return report;
    }

    // Fixes the date that the text file prints on its first line, which would otherwise change
    // with the day of the run.
    ScopedToday m_today { QDate(2026, 12, 18) };
};

TEST_F(InvitationTest, TheWholeInvitationInATextFile)
{
    FullReunion();
    // A settings value holds one line, so "~~" stands for a line break: "Ann Smith~~555-0100~~"
    // prints as two lines, and the closing "~~" adds no third one. The spaces around the body are
    // trimmed.
    WriteSettings("[Invitation]\r\nPrintTo=2\r\nIncludeSchedule=1\r\nBody=  Come one, come all.  \r\n"
                  "Conclusion=See you there.\r\nContact=Ann Smith~~555-0100~~\r\n");
    const QStringList lines = TextLetter();
    // A tab separates the section heading from its text. Further lines of the same section begin
    // with the tab alone, and timed events have eight more spaces to stand in under their day.
    const QStringList expected = {
        " - December 18, 2026",
        QString(79, QLatin1Char('-')),
        "\tYou are Invited",
        "\tSmith Family Reunion",
        "\tJuly 3-5, 2027",
        "",
        "Come one, come all.",
        "",
        "Where\tCity Park",
        "\t1 Park Road",
        "\tSpringfield",
        "",
        "\tTake exit 5.",
        "\tTurn left at the lake.",
        "",
        "Where to stay\tLakeside Motel, 555-0199",
        "",
        "Schedule\tJul 3, 2027",
        "\t        8:00 am - Breakfast",
        "\t        1:30 pm - Games",
        "\tJul 4, 2027",
        "\t        2:00 pm - Softball",
        "",
        "Questions\tAnn Smith",
        "\t555-0100",
        "",
        "See you there.",
        "",
    };
    // The 12 lines are those of the form: four at its head, seven with fill-ins and an empty last
    // one. The test must stop here if they are missing, because the form is read by index below.
    ASSERT_GE(lines.size(), expected.size() + 12);
    EXPECT_EQ(lines.mid(0, expected.size()), expected);

    // The registration form to cut off: a cut line, the two lines of text,
    // an empty line and the fill-ins, fields of one line side by side.
    const QStringList form = lines.mid(expected.size());
    // Only the kind of character is checked, not the number of underscores, so the pattern holds
    // for any length of the cut line.
    const QRegularExpression underscores(QStringLiteral("^_+$"));
    EXPECT_TRUE(underscores.match(form[0]).hasMatch()) << form[0].toStdString();
    EXPECT_EQ(form[1],
        QStringLiteral("REGISTRATION FORM - Please fill out and return as soon as possible.  Thanks."));
    EXPECT_EQ(
        form[2], QStringLiteral("Our family will have ____ adults and ____ children attending the reunion."));
    EXPECT_EQ(form[3], QString());
    // One pattern for each line from form[4] to form[10]. The last two are the extra writing lines
    // under the comments, and the question mark is escaped to be matched as itself.
    const char* patterns[] = { "^Name:_+$", "^Address:_+$", "^City:_+  State:_+  Zip:_+$",
        "^Country:_+  New address\\?  ____Yes  ____No$", "^Comments:_+$", "^_+$", "^_+$" };
    for (size_t i = 0; i < std::size(patterns); ++i)
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(patterns[i])).match(form[4 + i]).hasMatch())
            << form[4 + i].toStdString();
    // The sum is the same 12 as above, now as an exact count, so that nothing may follow the form.
    EXPECT_EQ(form.size(), 4 + 7 + 1);
    EXPECT_EQ(form.last(), QString());
    // A finished build sets this flag. In ACancelledFileDialogBuildsNothing it is expected to stay
    // false.
    EXPECT_TRUE(m_bWaitClosed);
    EXPECT_TRUE(m_waitSteps.isEmpty());
}

TEST_F(InvitationTest, TheReminderHasItsOwnHeadingSettingsAndDefaults)
{
    // Both letters are built from these records and one settings text, so any difference between
    // them comes from the kind alone.
    FullReunion();
    // The invitation's section would print the schedule and no form; the
    // reminder's section is empty, so the reminder's defaults apply: the
    // schedule and no registration form.
    WriteSettings(
        "[Invitation]\r\nPrintTo=2\r\nIncludeSchedule=0\r\nIncludeRegistration=1\r\nBody=Invited\r\n"
        "[Reminder]\r\nPrintTo=2\r\nBody=Reminded\r\n");
    const QStringList reminder = TextLetter(QString::fromLatin1(CInvitationReport::kReminder));
    // Index 2 is the first heading line, after the date line and the dashes.
    EXPECT_EQ(reminder[2], QStringLiteral("\tJust a Reminder"));
    EXPECT_TRUE(reminder.contains(QStringLiteral("Reminded")));
    // The list's contains compares whole lines, so this looks for the invitation's body line and
    // would not match a heading such as "\tYou are Invited".
    EXPECT_FALSE(reminder.contains(QStringLiteral("Invited")));
    EXPECT_TRUE(reminder.contains(QStringLiteral("Schedule\tJul 3, 2027")));
    // The form's title is part of a longer line, so the lines are joined to search for a piece of
    // text.
    EXPECT_FALSE(reminder.join(QLatin1Char('\n')).contains(QStringLiteral("REGISTRATION FORM")));

    // The invitation's section has IncludeSchedule=0 and IncludeRegistration=1, so this letter has
    // the form and no schedule, the reverse of the reminder on both counts.
    const QStringList invitation = TextLetter();
    EXPECT_EQ(invitation[2], QStringLiteral("\tYou are Invited"));
    EXPECT_TRUE(invitation.contains(QStringLiteral("Invited")));
    EXPECT_FALSE(invitation.contains(QStringLiteral("Schedule\tJul 3, 2027")));
    EXPECT_TRUE(invitation.join(QLatin1Char('\n')).contains(QStringLiteral("REGISTRATION FORM")));
}

TEST_F(InvitationTest, MissingDetailsLeaveTheirSectionsOutOrPrintPlaceholders)
{
    // Each case names what it enters, the settings it adds and the whole lines that must or must
    // not appear. Empty settings test the defaults: directions and lodging are printed unless
    // switched off.
    const struct {
        const char* name;
        // The lambdas capture nothing, so the setters they call must be usable without a fixture
        // object.
        std::function<void()> arrange;
        QByteArray settings;
        QStringList present;
        QStringList absent;
    } cases[] = {
        { "nothing entered", [] {}, "IncludeSchedule=1\r\n",
            { "\tYou are Invited", "\t<No Reunion Name Entered>", "\t<No Dates Entered>", "Schedule" },
            { "Where", "Where to stay", "Questions" } },
        { "only the last day", [] { SetDates(QString(), QStringLiteral("20270705")); }, "",
            { "\t<No Reunion Name Entered>", "\tJuly 5, 2027" }, { "\t<No Dates Entered>" } },
        { "no place: its address and directions stay out",
            [] { SetLocation(QString(), QStringLiteral("Turn left."), QStringLiteral("1 Park Road")); }, "",
            {}, { "\tTurn left.", "\t1 Park Road" } },
        { "directions not wanted",
            [] {
                SetLocation(
                    QStringLiteral("Park"), QStringLiteral("Turn left."), QStringLiteral("1 Park Road"));
            },
            "IncludeDirections=0\r\n", { "Where\tPark", "\t1 Park Road" }, { "\tTurn left." } },
        { "a place without an address",
            [] { SetLocation(QStringLiteral("Park"), QStringLiteral("Turn left."), QString()); }, "",
            { "Where\tPark", "\tTurn left." }, {} },
        { "lodging not wanted", [] { SetLodging(QStringLiteral("Motel")); }, "IncludeLodging=0\r\n", {},
            { "Where to stay\tMotel" } },
        { "lodging wanted", [] { SetLodging(QStringLiteral("Motel")); }, "", { "Where to stay\tMotel" }, {} },
        { "blank texts", [] {}, "Body=   \r\nConclusion=~~\r\nContact=  ~~  \r\n", {}, { "Questions" } },
    };
    // The closing check after the loop builds once more from whatever the last case left in the
    // records and settings. The blank texts must therefore stay last, or be followed by a case
    // that also prints nothing below the heading.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty records.
        SetContacts(QString(), QString(), QString());
        // Activities need no clearing, as none of the cases adds one.
        SetLocation(QString(), QString(), QString());
        SetLodging(QString());
        SetDates(QString(), QString());
        c.arrange();
        // The case's settings are appended to the open [Invitation] section, so they must be plain
        // key lines ending in \r\n. The form is switched off to leave only the lines under test.
        WriteSettings("[Invitation]\r\nPrintTo=2\r\nIncludeRegistration=0\r\n" + c.settings);
        const QStringList lines = TextLetter();
        for (const QString& line : c.present)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString();
        for (const QString& line : c.absent)
            EXPECT_FALSE(lines.contains(line)) << line.toStdString();
    }
    // With nothing entered and nothing to include the letter is the heading
    // and the blank line under it.
    EXPECT_EQ(TextLetter().mid(2),
        QStringList({ "\tYou are Invited", "\t<No Reunion Name Entered>", "\t<No Dates Entered>", "", "" }));
}

// An activity entered without a time shows its name alone: no "am", no dash.
TEST_F(InvitationTest, AnActivityWithoutATimeShowsNoTime)
{
    SetContacts(QStringLiteral("Reunion"), QString(), QString());
    AddActivity("A", QStringLiteral("Games"), QStringLiteral("20270703"), QStringLiteral("1330"));
    // The empty last argument is the missing time. The row keeps the eight spaces of indent that
    // timed rows have.
    AddActivity("A", QStringLiteral("Campfire"), QStringLiteral("20270703"), QString());
    WriteSettings("[Invitation]\r\nPrintTo=2\r\nIncludeSchedule=1\r\nIncludeRegistration=0\r\n");
    const QStringList lines = TextLetter();
    EXPECT_TRUE(lines.contains(QStringLiteral("\t        Campfire"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("\t        1:30 pm - Games")));
    // The space before "am" matters: "Campfire" and "Games" both contain the letters "am" and
    // would fail a search without it.
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains(QStringLiteral(" am"))) << line.toStdString();
}

TEST_F(InvitationTest, TheScheduleGoesByDayThenTimeAtTheHangingIndent)
{
    SetContacts(QStringLiteral("Reunion"), QString(), QString());
    // Entered in neither day nor time order, so the rows can only come out right if the report
    // sorts them.
    AddActivity("A", QStringLiteral("Softball"), QStringLiteral("20270704"), QStringLiteral("1400"));
    AddActivity("M", QStringLiteral("Breakfast"), QStringLiteral("20270703"), QStringLiteral("0800"));
    AddActivity("A", QStringLiteral("Games"), QStringLiteral("20270703"), QStringLiteral("1330"));
    WriteSettings("[Invitation]\r\nIncludeSchedule=1\r\nIncludeRegistration=0\r\n");
    auto doc = Pages();
    // Each placed text carries its position, its font slot and its words, which is what the checks
    // below compare.
    const auto placed = Placed(doc->PageText(1));
    const int left = doc->m_rcText.left;
    const int hang = left + 900; // an inch and a half at 600 dpi
    const auto heading = Find(placed, QStringLiteral("Schedule"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->x, left);
    // Section headings use slot 2, the bold body font, and the rows beside them slot 1, the
    // regular one.
    EXPECT_EQ(heading->slot, 2);
    const QStringList rows = { "Jul 3, 2027", "        8:00 am - Breakfast", "        1:30 pm - Games",
        "Jul 4, 2027", "        2:00 pm - Softball" };
    int y = heading->y;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].toStdString());
        const auto row = Find(placed, rows[i]);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->x, hang);
        EXPECT_EQ(row->slot, 1);
        // The first date stands on the heading's line, each later row one
        // line lower.
        EXPECT_EQ(row->y, y);
        // The step is the line height of the regular font, so the bold heading must not push the
        // second row further down.
        y += doc->m_Fonts[1].m_nLineHeight;
    }
}

TEST_F(InvitationTest, TheLogoOnlyGoesOnThePagesAndTheBodyStartsBelowIt)
{
    // The logo is scaled to fit the 900 pixel square and keeps its proportions, growing if it is
    // small: 600 x 100 becomes 900 wide and 100 * 900 / 600 = 150 high, and 100 x 300 becomes 300
    // wide and 900 high.
    const struct {
        const char* name;
        int width, height; // picture pixels
        int logoWidth, logoHeight; // in the 1.5 inch square at 600 dpi
    } cases[] = {
        { "square logo taller than the heading", 300, 300, 900, 900 },
        { "flat logo", 600, 100, 900, 150 },
        { "tall narrow logo", 100, 300, 300, 900 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetContacts(QStringLiteral("Smith Family Reunion"),
            Picture(QStringLiteral("logo.png"), c.width, c.height), QString());
        WriteSettings("[Invitation]\r\nBody=Opening\r\nIncludeRegistration=0\r\n");
        auto doc = Pages();
        const QString page = doc->PageText(1);
        const RECT text = doc->m_rcText;
        const auto photos = Records(page, pagerec::Tag::Photo);
        ASSERT_EQ(photos.size(), 1u);
        // The first four numbers are the left, top, right and bottom edges. The picture starts in
        // the top left corner of the text area.
        EXPECT_EQ(photos[0].n,
            std::vector<int>(
                { text.left, text.top, text.left + c.logoWidth, text.top + c.logoHeight, 0, 0, 0 }));
        EXPECT_EQ(photos[0].text, m_dir.file(QStringLiteral("logo.png")));

        // The heading is centred in the room right of the logo.
        const auto placed = Placed(page);
        // With 4200 pixels of text a logo 900 wide puts the middle at left + 900 + 1650 = left +
        // 2550, and one 300 wide at left + 300 + 1950 = left + 2250. For centred text the recorded
        // x is this middle, not the left edge.
        const int middle = text.left + c.logoWidth + (text.width() - c.logoWidth) / 2;
        for (const char* line : { "You are Invited", "Smith Family Reunion", "<No Dates Entered>" }) {
            const auto p = Find(placed, QString::fromLatin1(line));
            ASSERT_TRUE(p) << line;
            EXPECT_EQ(p->x, middle) << line;
            EXPECT_EQ(p->slot, 0) << line;
        }
        // The heading is three lines in the title font: the letter's name, the reunion and the
        // dates.
        const int headingEnd = text.top + 3 * doc->m_Fonts[0].m_nLineHeight;
        const int line = doc->m_Fonts[1].m_nLineHeight;
        const auto opening = Find(placed, QStringLiteral("Opening"));
        ASSERT_TRUE(opening);
        EXPECT_EQ(opening->x, text.left);
        // The body starts below whichever ends lower, the logo or the heading. The flat logo is
        // 150 pixels high, less than one 24 point line at 600 dpi, so it takes the else branch,
        // where exactly one body line is left blank.
        if (text.top + c.logoHeight > headingEnd) {
            EXPECT_GE(opening->y, text.top + c.logoHeight + line);
            EXPECT_LT(opening->y, text.top + c.logoHeight + 2 * line);
        } else {
            EXPECT_EQ(opening->y, headingEnd + line);
        }
    }

    // In the files there is no logo: the heading's stop is the middle of
    // the whole text width (tab stop 1 centred at 3.5 of 7 inches).
    WriteSettings("[Invitation]\r\nPrintTo=1\r\nBody=Opening\r\nIncludeRegistration=0\r\n");
    // Set by hand because this build does not go through TextLetter. The logo of the last case is
    // still in the records, so its absence from the file is a real result.
    m_saveAs = m_dir.file(QStringLiteral("letter.rtf"));
    {
        // The block ends the report and the document before the file is read.
        auto doc = Doc();
        CInvitationReport report;
        // Build returns false although the file is written, as there are no pages left to print.
        EXPECT_FALSE(report.Build(doc.get()));
    }
    const QString rtf = QString::fromLatin1(kftest::readFile(m_saveAs));
    // RTF measures in twips, 1440 to the inch, so 3.5 inches are 5040. \tqc makes the stop a
    // centred one.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\tqc\\tx5040"))) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains(QStringLiteral("logo.png")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("You are Invited")));
}

TEST_F(InvitationTest, AnUnreadableLogoStillKeepsItsSpace)
{
    // The path is inside the test's own folder, but no picture is made there.
    SetContacts(QStringLiteral("Reunion"), m_dir.file(QStringLiteral("missing.png")), QString());
    WriteSettings("[Invitation]\r\nBody=Opening\r\nIncludeRegistration=0\r\n");
    auto doc = Pages();
    const QString page = doc->PageText(1);
    // A missing file keeps the whole square.
    const auto photos = Records(page, pagerec::Tag::Photo);
    ASSERT_EQ(photos.size(), 1u);
    // Right edge minus left edge. With no picture to take proportions from, the width stays at the
    // full 900 pixels.
    EXPECT_EQ(photos[0].num(2) - photos[0].num(0), 900);
    const auto opening = Find(Placed(page), QStringLiteral("Opening"));
    ASSERT_TRUE(opening);
    EXPECT_GE(opening->y, doc->m_rcText.top + 900);
}

TEST_F(InvitationTest, LongTextsWrapAtTheirIndentAndBreakPages)
{
    // Every word has five letters and a space, so 11 words (65 characters) fit the 70 of a body
    // line. At the hanging indent 3300 pixels hold 55 characters, or 9 words (53).
    QStringList words;
    for (int i = 0; i < 500; ++i)
        words << QStringLiteral("word%1").arg(i % 10);
    const QString body = words.join(QLatin1Char(' '));
    const QString directions = words.mid(0, 300).join(QLatin1Char(' '));
    SetContacts(QStringLiteral("Reunion"), QString(), QString());
    SetLocation(QStringLiteral("Park"), directions, QString());
    // A fixed-pitch face makes the line lengths known: 70 characters of 60
    // pixels fill the 4200 pixels of text.
    WriteSettings(
        "[Invitation]\r\nFaceName=Liberation Mono\r\nPitchFamily=49\r\nIncludeRegistration=1\r\nBody="
        + body.toLatin1() + "\r\n");
    auto doc = Pages();
    // 500 words at 11 a line need 46 lines and 300 at 9 a line need 34, which with the form is too
    // much for one page.
    ASSERT_GE(doc->m_nPageCount, 2);
    const RECT text = doc->m_rcText;
    QString bodyText;
    QString directionText;
    for (int n = 1; n <= doc->m_nPageCount; ++n) {
        SCOPED_TRACE(n);
        for (const PlacedText& p : Placed(doc->PageText(n))) {
            EXPECT_GE(p.y, text.top);
            EXPECT_LT(p.y, text.bottom);
            if (p.text.startsWith(QStringLiteral("word"))) {
                // The pieces keep the space at their end, which may hang over the edge, so only
                // the trimmed text is measured.
                EXPECT_LE(doc->TextWidth(p.slot, p.text.trimmed()), text.right - p.x) << p.text.toStdString();
                // The opening text starts at the left edge, the directions
                // at the hanging indent, page after page.
                if (bodyText.size() < body.size()) {
                    // The pieces come in reading order. Until the whole body has been collected
                    // each one belongs to it, and after that to the directions.
                    EXPECT_EQ(p.x, text.left);
                    bodyText += p.text;
                } else {
                    EXPECT_EQ(p.x, text.left + 900);
                    directionText += p.text;
                }
            }
        }
    }
    // Joining the pieces must give back the exact texts, so no word or space may be lost or
    // doubled at a line or page break.
    EXPECT_EQ(bodyText, body);
    EXPECT_EQ(directionText, directions);
    EXPECT_TRUE(Shown(doc->PageText(doc->m_nPageCount)).contains(QStringLiteral("Comments:")));
}

TEST_F(InvitationTest, RegistrationFieldsShareTheirLinesAcrossTheWidth)
{
    // The section has no keys, so this also shows that the invitation prints its form by default.
    WriteSettings("[Invitation]\r\n");
    auto doc = Pages();
    const QString page = doc->PageText(1);
    const RECT text = doc->m_rcText;
    const int w = text.width();
    const auto placed = Placed(page);
    const auto lines = Records(page, pagerec::Tag::HLine);
    // The cut line, Name, Address, City, State, Zip, Country, Comments and
    // two more lines.
    ASSERT_EQ(lines.size(), 10u);
    // A line record holds x, y and length, so its right end is x plus length.
    auto ends = [](const pagerec::PageRecord& r) { return r.num(0) + r.num(2); };
    EXPECT_EQ(lines[0].num(0), text.left);
    EXPECT_EQ(lines[0].num(2), w);
    for (size_t i : { 1u, 2u, 7u, 8u, 9u })
        EXPECT_EQ(ends(lines[i]), text.right) << i;
    EXPECT_EQ(lines[3].num(1), lines[4].num(1));
    EXPECT_EQ(lines[4].num(1), lines[5].num(1));
    // City ends at half the width, State a quarter further and Zip at the right edge. With 4200
    // pixels of text that is 2100, 3150 and 4200 from the left.
    EXPECT_EQ(ends(lines[3]), text.left + w / 2);
    EXPECT_EQ(ends(lines[4]), text.left + w / 2 + w / 4);
    EXPECT_EQ(ends(lines[5]), text.right);
    EXPECT_EQ(ends(lines[6]), text.left + w / 2);
    const auto city = Find(placed, QStringLiteral("City:"));
    // The two leading spaces belong to the label. It is placed exactly where the line before it
    // ends, and the spaces make the visible gap.
    const auto state = Find(placed, QStringLiteral("  State:"));
    const auto zip = Find(placed, QStringLiteral("  Zip:"));
    const auto country = Find(placed, QStringLiteral("Country:"));
    const auto moved = Find(placed, QStringLiteral("  New address?  ____Yes  ____No"));
    ASSERT_TRUE(city && state && zip && country && moved);
    EXPECT_EQ(city->x, text.left);
    EXPECT_EQ(state->x, text.left + w / 2);
    EXPECT_EQ(zip->x, text.left + w / 2 + w / 4);
    EXPECT_EQ(city->y, zip->y);
    EXPECT_EQ(moved->x, text.left + w / 2);
    EXPECT_EQ(moved->y, country->y);
    // Each fill-in's line starts where its label ends.
    EXPECT_EQ(lines[4].num(0), state->x + doc->TextWidth(1, state->text));
}

TEST_F(InvitationTest, ARegistrationFormAtThePagesEndKeepsEachLabelWithItsLine)
{
    // Opening texts of growing length move the form line by line across
    // the end of the first page.
    const QStringList labels
        = { "Name:", "Address:", "City:", "  State:", "  Zip:", "Country:", "Comments:" };
    QStringList words;
    // Counts the builds whose form starts on a later page. It must end above zero, or the lengths
    // tried would never have reached the page's end.
    int split = 0;
    for (int n = 0; n < 520; ++n) {
        words << QStringLiteral("word%1").arg(n % 10);
        // Builds at n = 354, 360 and so on up to 516, 28 letters in all. Six more words are about
        // half a line of 11, so the form moves down in single lines and no position is skipped.
        if (n < 350 || n % 6 != 0)
            continue;
        WriteSettings("[Invitation]\r\nFaceName=Liberation Mono\r\nPitchFamily=49\r\nBody="
            + words.join(QLatin1Char(' ')).toLatin1() + "\r\n");
        auto doc = Pages();
        const RECT text = doc->m_rcText;
        const int lh = doc->m_Fonts[1].m_nLineHeight;
        // Added up over all pages, so that a line dropped or drawn twice at the break shows in the
        // total of ten.
        size_t rules = 0;
        for (int p = 1; p <= doc->m_nPageCount; ++p) {
            const QString page = doc->PageText(p);
            const auto lines = Records(page, pagerec::Tag::HLine);
            rules += lines.size();
            for (const pagerec::PageRecord& r : lines)
                EXPECT_LT(r.num(1), text.bottom) << n;
            const auto placed = Placed(page);
            for (const PlacedText& t : placed) {
                if (!labels.contains(t.text))
                    continue;
                if (p > 1 && t.text == labels.first())
                    ++split;
                const int start = t.x + doc->TextWidth(1, t.text);
                const bool underlined
                    = std::any_of(lines.begin(), lines.end(), [&](const pagerec::PageRecord& r) {
                          // A line belongs to a label if it starts exactly where the label ends
                          // and lies at most one line height below the label's top. A label left
                          // behind on the page before finds no such line.
                          return r.num(0) == start && r.num(1) > t.y && r.num(1) <= t.y + lh;
                      });
                EXPECT_TRUE(underlined) << n << " " << t.text.toStdString() << " on page " << p;
            }
        }
        EXPECT_EQ(rules, 10u) << n;
    }
    // Some of the lengths did put part of the form on the second page.
    EXPECT_GT(split, 0);
}

TEST_F(InvitationTest, NoPageHeaderOrFooterAndNoTitle)
{
    // Both are asked for here, and the letter must switch them off all the same.
    WriteSettings("[Invitation]\r\nPrintHeader=1\r\nPrintFooter=1\r\n");
    auto doc = Pages();
    EXPECT_EQ(doc->m_Layout.PrintHeader, 0);
    EXPECT_EQ(doc->m_Layout.PrintFooter, 0);
    EXPECT_EQ(doc->m_szTitle, QString());
    // Slot 0 the title font, bold as stored; slots 1 and 2 the body font
    // regular and bold.
    EXPECT_EQ(doc->m_Fonts[0].m_Spec.PointSize, 24);
    EXPECT_EQ(doc->m_Fonts[0].m_Spec.Bold, 1);
    EXPECT_EQ(doc->m_Fonts[1].m_Spec.PointSize, 12);
    EXPECT_EQ(doc->m_Fonts[1].m_Spec.Bold, 0);
    EXPECT_EQ(doc->m_Fonts[2].m_Spec.Bold, 1);

    // The title has its own keys. Bold=1 leaves slot 1 regular, since the bold body font has its
    // own slot for the section headings.
    WriteSettings("[Invitation]\r\nTitleBold=0\r\nTitlePointSize=30\r\nBold=1\r\n");
    doc = Pages();
    EXPECT_EQ(doc->m_Fonts[0].m_Spec.PointSize, 30);
    EXPECT_EQ(doc->m_Fonts[0].m_Spec.Bold, 0);
    EXPECT_EQ(doc->m_Fonts[1].m_Spec.Bold, 0);
}

TEST_F(InvitationTest, ACancelledFileDialogBuildsNothing)
{
    for (const char* target : { "1", "2" }) {
        SCOPED_TRACE(target);
        WriteSettings(QByteArray("[Invitation]\r\nPrintTo=") + target + "\r\n");
        // An empty name stands for a file dialog that was cancelled.
        m_saveAs.clear();
        auto doc = Doc();
        CInvitationReport report;
        // A written file also makes Build return false, so the result alone does not prove the
        // cancel. The checks on m_opened and m_bWaitClosed do.
        EXPECT_FALSE(report.Build(doc.get()));
        // The document is destroyed first, so that the checks also cover anything its end might
        // set off.
        doc.reset();
        EXPECT_TRUE(m_opened.isEmpty());
        EXPECT_FALSE(m_bWaitClosed);
    }
}

} // namespace

TEST_F(InvitationTest, AHeadingLineWiderThanItsRoomIsPrintedSmallerBesideTheLogo)
{
    const QString title = QStringLiteral(
        "The Wonderful Wolfeschlegelsteinhausen-Bergerdorff Family Reunion of Wuerttemberg 2026");
    ASSERT_EQ(title.size(), 86);
    SetContacts(title, Picture(QStringLiteral("logo.png"), 300, 300), QString());
    WriteSettings("[Invitation]\r\nBody=Opening\r\nIncludeRegistration=0\r\n");
    auto doc = Pages();
    const RECT text = doc->m_rcText;
    const int logoRight = text.left + 900;
    const auto placed = Placed(doc->PageText(1));
    const auto p = Find(placed, title);
    // Found under its full text, which means the title was printed in one piece and not wrapped.
    ASSERT_TRUE(p);
    // Centred in the room right of the logo, in a smaller copy of the title
    // font, and inside that room.
    EXPECT_EQ(p->x, logoRight + (text.right - logoRight) / 2);
    // The smaller font is an extra slot beside the usual ones, so slot 0 remains as it was for the
    // other heading lines.
    EXPECT_NE(p->slot, 0);
    EXPECT_LT(doc->m_Fonts[static_cast<size_t>(p->slot)].m_Spec.PointSize, 24);
    const int width = doc->TextWidth(p->slot, title);
    // x is the centre of the line, so half the width is taken to each side to get its real edges.
    EXPECT_GE(p->x - width / 2, logoRight);
    EXPECT_LE(p->x + width / 2, text.right);
    // The short lines keep the title font.
    const auto invited = Find(placed, QStringLiteral("You are Invited"));
    ASSERT_TRUE(invited);
    EXPECT_EQ(invited->slot, 0);
}

// The registration form is cut off and sent back: on Letter and A4, at body
// sizes from 10 to 24 points, however far down the letter it begins, it
// stands whole on one sheet of the printed PDF file, and a sheet it moves
// off is not left without its text.
TEST_F(InvitationTest, TheRegistrationFormStandsWholeOnOneSheetOfThePdf)
{
    FullReunion();
    // Kept to put the environment back at the end, because the variable belongs to the whole
    // process and later tests would see the change.
    const QByteArray saved = qgetenv("PAPERSIZE");
    // The form's words, as pdftotext finds them.
    const QStringList formWords = { "REGISTRATION", "Our",
        "Name:", "Address:", "City:", "State:", "Zip:", "Country:", "New", "Comments:" };
    int forms = 0;
    std::map<std::string, int> split;
    for (const char* paper : { "letter", "a4" })
        for (int points : { 10, 14, 18, 24 })
            for (int extra = 0; extra <= 60; extra += 10) {
                SCOPED_TRACE(QStringLiteral("%1, %2 pt, %3 more lines")
                                 .arg(QLatin1String(paper))
                                 .arg(points)
                                 .arg(extra)
                                 .toStdString());
                // Each "~~Line" adds one body line, so the form begins further down from round to
                // round, by up to 60 lines.
                QByteArray body = "Come celebrate with us.";
                for (int i = 1; i <= extra; ++i)
                    body += "~~Line " + QByteArray::number(i);
                WriteSettings("[Invitation]\r\nIncludeRegistration=1\r\nPointSize="
                    + QByteArray::number(points) + "\r\nBody=" + body + "\r\n");
                // Set before the printer device is created below, so that the device starts with
                // this paper.
                qputenv("PAPERSIZE", paper);
                const QString pdf = m_dir.file(QStringLiteral("invitation.pdf"));
                // Without this a print that wrote nothing could be judged by the pages of the
                // round before.
                QFile::remove(pdf);
                {
                    // The document owns the device, and both end with this block, before the PDF
                    // file is read.
                    auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(pdf));
                    ASSERT_TRUE(doc->m_bPrinterOK);
                    doc->SetupPage(QStringLiteral("Invitation"));
                    const std::unique_ptr<CReport> report
                        = Report(QString::fromLatin1(CInvitationReport::kInvitation));
                    // With no PrintTo setting the letter is made as pages, so Build must return
                    // true here.
                    ASSERT_TRUE(report->Build(doc.get()));
                    ASSERT_EQ(PrintWhole(*doc), PrintResult::Printed);
                }
                const std::vector<PdfPage> pages = PdfPages(pdf);
                ASSERT_FALSE(pages.empty());
                // A set counts each page once however many words of the form it holds, so its size
                // is the number of sheets the form touches.
                std::set<size_t> formPages;
                for (size_t n = 0; n < pages.size(); ++n) {
                    EXPECT_FALSE(pages[n].words.empty()) << "page " << n + 1 << " is empty";
                    for (const QString& word : formWords)
                        if (pages[n].FindStart(word))
                            formPages.insert(n);
                }
                ++forms;
                if (formPages.size() != 1)
                    ++split[paper];
                ASSERT_FALSE(formPages.empty());
                EXPECT_EQ(formPages.size(), 1U);
                // Every word of the form is on its page, the last line to
                // write on under the comments inside the sheet.
                const PdfPage& page = pages[*formPages.begin()];
                for (const QString& word : formWords)
                    EXPECT_TRUE(page.FindStart(word)) << word.toStdString();
            }
    // A null value means the variable was not set at all, which differs from set but empty, so it
    // is removed instead of written back.
    if (saved.isNull())
        qunsetenv("PAPERSIZE");
    else
        qputenv("PAPERSIZE", saved);
    EXPECT_GT(forms, 0);
    // Two papers, four sizes and seven lengths make 56 forms, 28 on each paper, hence the division
    // by two. A paper without a split has no entry yet, and the lookup then gives 0.
    std::cout << "registration forms split over two sheets, of " << forms / 2 << " on each paper: letter "
              << split["letter"] << ", a4 " << split["a4"] << "\n";
}
