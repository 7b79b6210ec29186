/*
 * Checks the order in which RunBuild calls a report's steps, using a report whose steps write
 * their names to a log. A test writes the [Road] settings section, builds into a document from
 * Doc() and compares the log with begin, opened, start, body, end. The fixture owns the log and
 * the report only points to it, so it has to be cleared between builds that are compared
 * separately.
 */
#include "ReportTestSupport.h"

#include "reports/Report.h"

#include <QFileInfo>

namespace {

// A report whose steps only say that they ran, and what they saw.
class CRoadReport : public CReportWith<CReportSettings> {
public:
    static constexpr const char* kSection = "Road";

    explicit CRoadReport(QStringList* log)
        : CReportWith(QString::fromLatin1(kSection), QStringLiteral("Road"), PrintToText)
        , m_pLog(log)
    {
    }

    bool Build(CPrintDoc* pDoc) override
    {
        BuildSteps steps;
        // The returned flag decides whether RunBuild goes on. BeginBuild runs either way, so a
        // false m_bBegin tests a stop after it.
        steps.begin = [this, pDoc] {
            BeginBuild(pDoc);
            m_pLog->append(QStringLiteral("begin"));
            return m_bBegin;
        };
        steps.prompt = m_pPrompt;
        steps.font = m_nFont;
        steps.opened = [this] { m_pLog->append(QStringLiteral("opened")); };
        steps.start = [this] { m_pLog->append(QStringLiteral("start")); };
        // Logs the document's current font to show that steps.font is in force by now, and whether
        // a selection came in; a null pointer means all records.
        steps.body = [this](CReportWait& wait, CReportSelection* selection) {
            m_pLog->append(QStringLiteral("body font %1 %2")
                               .arg(m_pDoc->m_nCurFont)
                               .arg(selection ? QStringLiteral("selected") : QStringLiteral("all")));
            wait.Step(PageStatus());
            m_pDoc->PrintText(QStringLiteral("line"), true);
        };
        steps.end = [this] {
            m_pLog->append(QStringLiteral("end"));
            // Calling an empty std::function would throw, and not every test sets this one.
            if (m_onEnd)
                m_onEnd();
        };
        return RunBuild(pDoc, steps);
    }

    bool m_bBegin = true;
    const char* m_pPrompt = nullptr;
    int m_nFont = 1;
    std::function<void()> m_onEnd;

protected:
    CReportSettings DefaultSettings() const override { return CReportSettings(DefaultReportFont(10)); }

private:
    QStringList* m_pLog;
};

class BuildRoadTest : public ReportTest {
protected:
    QStringList m_log;
};

TEST_F(BuildRoadTest, TheStepsRunInTheirOrderAroundTheOutputAndTheWaitDialog)
{
    const struct {
        const char* section;
        int font;
        bool screen;
    } cases[] = {
        { "", 1, true }, { "Filter=1\r\n", 0, true }, // no prompt: no selection, every record
        { "PrintTo=2\r\n", 2, false }, { "PrintTo=3\r\n", 1, true }, // a target the report does not offer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        WriteSettings(QByteArray("[Road]\r\n") + c.section);
        m_log.clear();
        m_waitSteps.clear();
        m_bWaitClosed = false;
        m_saveAs = m_dir.file(QStringLiteral("road.txt"));
        CRoadReport report(&m_log);
        report.m_nFont = c.font;
        auto doc = Doc();
        // Build returns true when there is something to preview. With PrintTo=2 the output goes to
        // the text file, so the result is false although all the steps ran.
        EXPECT_EQ(report.Build(doc.get()), c.screen);
        EXPECT_EQ(m_log,
            QStringList(
                { "begin", "opened", "start", QStringLiteral("body font %1 all").arg(c.font), "end" }));
        EXPECT_EQ(m_waitSteps, QStringList { "Page 1" });
        EXPECT_TRUE(m_bWaitClosed);
        EXPECT_TRUE(m_prompts.isEmpty());
        EXPECT_EQ(doc->m_szTitle, QStringLiteral("Road"));
        doc.reset();
        // Looked for once the document is gone, so that output finished on its destruction counts
        // as well.
        EXPECT_EQ(QFileInfo::exists(m_saveAs), !c.screen);
        // The cases share one file name. The file of the third case would otherwise make the
        // fourth fail, which expects none.
        QFile::remove(m_saveAs);
    }
}

TEST_F(BuildRoadTest, ABeginThatStopsOpensNothing)
{
    WriteSettings("[Road]\r\nFilter=1\r\n");
    CRoadReport report(&m_log);
    report.m_bBegin = false;
    // With both the filter and a prompt set, going past the begin step would ask for a selection;
    // the empty prompt list shows that it did not.
    report.m_pPrompt = "Pick";
    auto doc = Doc();
    EXPECT_FALSE(report.Build(doc.get()));
    EXPECT_EQ(m_log, QStringList { "begin" });
    EXPECT_TRUE(m_prompts.isEmpty());
    EXPECT_FALSE(m_bWaitClosed);
    EXPECT_TRUE(NothingBuilt(*doc));
}

TEST_F(BuildRoadTest, TheFilterAsksForTheSelectionAndTheMarksAreGoneBeforeTheEndStep)
{
    const long family = AddFamily({ "Adams", "Ann" });
    WriteSettings("[Road]\r\nFilter=1\r\n");
    CRoadReport report(&m_log);
    report.m_pPrompt = "Pick";
    // Optional, to tell an end step that did not run from one that ran and found no mark files.
    std::optional<QStringList> marksAtEnd;
    report.m_onEnd = [&] { marksAtEnd = MarkFiles(); };
    AnswerSelection(std::vector<long> { family });
    auto doc = Doc();
    ASSERT_TRUE(report.Build(doc.get()));
    ASSERT_TRUE(marksAtEnd.has_value());
    EXPECT_EQ(*marksAtEnd, QStringList());
    EXPECT_EQ(m_prompts, QStringList { "Pick" });
    EXPECT_EQ(m_log, QStringList({ "begin", "opened", "start", "body font 1 selected", "end" }));

    // The selection cancelled: the build stops before the output opens.
    m_log.clear();
    m_prompts.clear();
    AnswerSelection(std::nullopt);
    auto second = Doc();
    EXPECT_FALSE(report.Build(second.get()));
    // The prompt falls between begin and opened: the question was asked, yet no later step ran.
    EXPECT_EQ(m_log, QStringList { "begin" });
    EXPECT_EQ(m_prompts, QStringList { "Pick" });
    EXPECT_TRUE(MarkFiles().isEmpty());
}

} // namespace
