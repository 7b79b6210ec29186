/*
 * Checks the checklist from its row model and page geometry up to the view, the command router and
 * the running main frame. View tests share a map of done marks with an in-memory store, so a test
 * can change the marks behind the view's back and see when they are read again. Tools are
 * registered in a global registry with lambdas that write to a test's local variables, so each
 * registration has to be undone before it can outlive its test. The frame tests start the whole
 * application through AppTest instead.
 */
#include "AppTestFixture.h"

#include "app/AboutDlg.h"
#include "app/AppGlobals.h"
#include "app/ChecklistGeometry.h"
#include "app/ChecklistStore.h"
#include "app/ChecklistView.h"
#include "app/CommandIds.h"
#include "app/CommandMap.h"
#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/MainMenus.h"
#include "app/ToolRegistry.h"
#include "app/WelcomeDlg.h"
#include "controls/KfMessageBox.h"
#include "platform/desktop/ShellOpen.h"
#include "platform/help/HelpWindow.h"
#include "reports/ui/ReportCommands.h"
#include "store/ReunionFile.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <map>

using namespace cmd;

namespace {

// Done marks kept in memory, as table R would keep them.
class CMemoryChecklistStore : public IChecklistStore {
public:
    // Both pointers are borrowed from the fixture. The test can therefore change the marks or
    // close the file after the view has taken ownership of the store.
    explicit CMemoryChecklistStore(std::map<QString, bool>* flags, bool* open)
        : m_flags(flags)
        , m_open(open)
    {
    }
    bool IsReunionOpen() const override { return *m_open; }
    bool Open() override
    {
        // Failed attempts count too, which lets a test see whether the view keeps trying a table
        // that will not open.
        ++m_nOpens;
        return *m_open && !m_bBroken;
    }
    void Close() override { }
    // Table R is there but cannot be opened (a damaged file).
    void SetBroken(bool bBroken) { m_bBroken = bBroken; }
    int Opens() const { return m_nOpens; }
    // The map's operator adds a false entry for an unknown key, so a step that was never marked
    // reads as not done.
    bool GetFlag(const QString& key) override { return (*m_flags)[key]; }
    bool SetFlag(const QString& key, bool bDone) override
    {
        (*m_flags)[key] = bDone;
        return true;
    }

private:
    std::map<QString, bool>* m_flags;
    bool* m_open;
    bool m_bBroken = false;
    int m_nOpens = 0;
};

class ChecklistViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_bReloadChecklist = 0;
        auto store = std::make_unique<CMemoryChecklistStore>(&m_flags, &m_open);
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards. It
        // stays usable as long as m_view lives.
        m_store = store.get();
        m_view = std::make_unique<CChecklistView>(
            nullptr, std::move(store), QStringLiteral(KINFOLD_TEST_DATA_DIR) + QLatin1Char('/'));
    }
    void TearDown() override
    {
        // Tests register tools that capture their local variables by reference. Left in the global
        // registry, such a tool would refer to variables that no longer exist.
        CToolRegistry::Unregister(ID_ADDRESS_BOOK);
        CHelpWindow::DestroyInstance();
    }
    // Showing the view and running the event loop lets the pending resize arrive; UpdateLayout
    // then brings the layout up to date before a test reads any rectangle.
    void Resize(int w, int h)
    {
        m_view->resize(w, h);
        m_view->show();
        QCoreApplication::processEvents();
        m_view->UpdateLayout();
    }
    // Finds a step's row by its command, or -1 when no row has it. Callers use the row as an
    // index, so a missing step has to be caught first.
    int Row(int nCommandId) const
    {
        for (int i = 0; i < m_view->model().count(); ++i)
            if (m_view->model().item(i).nCommandId == nCommandId)
                return i;
        return -1;
    }
    // Row rectangles are in page coordinates while mouse events need viewport ones. With the view
    // scrolled down by 100, a page point at y 300 is at y 200 in the viewport.
    QPoint ClientPoint(QPoint page) const { return page - m_view->GetScrollOffset(); }

    std::map<QString, bool> m_flags;
    bool m_open = true;
    CMemoryChecklistStore* m_store = nullptr; // owned by m_view
    // Declared after m_flags and m_open so that it is destroyed before them; the store inside it
    // points to both.
    std::unique_ptr<CChecklistView> m_view;
};

} // namespace

TEST(ChecklistModel, GroupsStepsAndKeys)
{
    const CChecklistModel model;
    // The 48 rows are 8 headings, 32 steps with a command, and 8 rows that are neither.
    ASSERT_EQ(model.count(), 48);
    QStringList headings;
    int nSteps = 0;
    for (int i = 0; i < model.count(); ++i) {
        const CHECKITEM& item = model.item(i);
        if (item.bHeading)
            headings << item.strText;
        else if (item.nCommandId != 0)
            ++nSteps;
        // "FUNDRAISE" and "ADDRESSES" use the full nine characters.
        EXPECT_LE(item.szKey.size(), 9);
        EXPECT_FALSE(item.bDone);
    }
    EXPECT_EQ(headings,
        (QStringList { "Getting started", "Initial planning", "Select the location for the reunion",
            "Tell the family about the reunion", "Paying for your reunion", "Plan what to do at your reunion",
            "Final preparations", "After the reunion" }));
    EXPECT_EQ(nSteps, 32);
    EXPECT_TRUE(model.item(47).strText.isEmpty());

    const struct {
        int nId;
        const char* key;
        const char* text;
    } spots[] = {
        { ID_BASIC_INFO, "CONTACTS", "Enter basic reunion information" },
        { ID_FUNDRAISING, "FUNDRAISE", "Plan any fundraising activities" },
        { ID_REPORT_TRIFOLD, "TRIFOLD", "Print tri-fold addresses on the backs of mailings" },
        { ID_REPORT_THANKS, "THANKS", "Send thank you notes to volunteers" },
        { ID_LOCATION_IDEAS, "LOCIDEAS", "Ideas for places to hold your reunion" },
    };
    for (const auto& s : spots) {
        const CHECKITEM* item = model.FindCommand(s.nId);
        ASSERT_NE(item, nullptr) << s.key;
        EXPECT_EQ(item->szKey, QString::fromLatin1(s.key));
        EXPECT_EQ(item->strText, QString::fromLatin1(s.text));
    }
}

// The expected values follow from the client size. A client 1000 wide leaves 440 beside the page,
// half of it on the left: 220. A client of 400 x 300 lacks 160 in width, and in height 824 + 8 -
// 300 = 532, where the 8 is half a line of margin below the page. At exactly 560 wide nothing is
// left over and no bar is needed.
TEST(ChecklistGeometry, PageCentringBarsAndLimits)
{
    // lh 16, cw 7: page 560 wide, bottom 8 + 16 x 51 = 824.
    const struct {
        const char* name;
        QSize client;
        int left;
        bool bHorz;
        bool bVert;
        int horzMax;
        int vertMax;
    } cases[] = {
        { "wide and tall", QSize(1000, 900), 220, false, false, 0, 0 },
        { "narrow and short", QSize(400, 300), 0, true, true, 160, 824 + 8 - 300 },
        { "exactly the page width", QSize(560, 2000), 0, false, false, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CChecklistGeometry geo(16, 7, 48, c.client);
        EXPECT_EQ(geo.left(), c.left);
        EXPECT_EQ(geo.width(), 560);
        EXPECT_EQ(geo.top(), 8);
        EXPECT_EQ(geo.bottom(), 824);
        EXPECT_EQ(geo.NeedHorzBar(), c.bHorz);
        EXPECT_EQ(geo.NeedVertBar(), c.bVert);
        EXPECT_EQ(geo.HorzMax(), c.horzMax);
        EXPECT_EQ(geo.VertMax(), c.vertMax);
        // A position kept from a larger layout counts only within the range.
        EXPECT_EQ(geo.EffectiveOffset(QPoint(5000, 5000)), QPoint(c.horzMax, c.vertMax));
    }
    // The delta is subtracted and the result held between 0 and the maximum: 10 - 30 gives -20 and
    // becomes 0, 90 + 30 gives 120 and becomes 100, and 50 + 30 stays 80. A negative delta
    // therefore moves towards the end.
    EXPECT_EQ(CChecklistGeometry::ClampedPosition(10, 30, 100), 0);
    EXPECT_EQ(CChecklistGeometry::ClampedPosition(90, -30, 100), 100);
    EXPECT_EQ(CChecklistGeometry::ClampedPosition(50, -30, 100), 80);
}

// Every way of scrolling has to stop at the same maximum that the End key reaches, with neither a
// gap nor an overshoot.
TEST_F(ChecklistViewTest, ScrollingStopsWhereEndStops)
{
    Resize(300, 200);
    const CChecklistGeometry geo = m_view->Geometry();
    // Without a vertical bar the range would be empty and the comparisons below would prove
    // nothing.
    ASSERT_TRUE(geo.NeedVertBar());
    const int vmax = geo.VertMax();
    EXPECT_EQ(m_view->verticalScrollBar()->maximum(), vmax);

    QTest::keyClick(m_view.get(), Qt::Key_End);
    EXPECT_EQ(m_view->GetScrollOffset(), QPoint(0, vmax));
    QTest::keyClick(m_view.get(), Qt::Key_Home);
    EXPECT_EQ(m_view->GetScrollOffset(), QPoint(0, 0));

    // Each entry is one small or large move towards the end. The lambdas use m_view of the running
    // test, so they are called within it.
    const struct {
        const char* name;
        std::function<void()> step;
    } ways[] = {
        { "page down", [&] { QTest::keyClick(m_view.get(), Qt::Key_PageDown); } },
        { "line down", [&] { QTest::keyClick(m_view.get(), Qt::Key_Down); } },
        { "bar line",
            [&] { m_view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); } },
        { "bar page",
            [&] { m_view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); } },
        { "thumb", [&] { m_view->verticalScrollBar()->setValue(100000); } },
        { "ScrollBy", [&] { m_view->ScrollBy(0, -37); } },
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // A large positive delta moves back to the top, so each way starts from offset 0 and has
        // to cover the whole range by itself.
        m_view->ScrollBy(0, 100000);
        for (int i = 0; i < 200; ++i)
            way.step();
        // The 200 steps keep pushing after the end is reached, so equality also shows that further
        // steps change nothing.
        EXPECT_EQ(m_view->GetScrollOffset().y(), vmax);
        // Half a line of margin is visible below the page.
        EXPECT_EQ(geo.bottom() + geo.lineHeight() / 2 - vmax, m_view->viewport()->height());
    }

    // Right and left stop at the horizontal limits.
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(m_view.get(), Qt::Key_Right);
    // The limit is compared with the geometry's own maximum, which is 0 if the page fits in width.
    EXPECT_EQ(m_view->GetScrollOffset().x(), geo.HorzMax());
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(m_view.get(), Qt::Key_Left);
    EXPECT_EQ(m_view->GetScrollOffset().x(), 0);
}

TEST_F(ChecklistViewTest, WideWindowCentresThePageWithoutAHorizontalBar)
{
    Resize(1600, 1400);
    const CChecklistGeometry geo = m_view->Geometry();
    EXPECT_FALSE(geo.NeedHorzBar());
    EXPECT_GT(geo.left(), 0);
    // The spare width is halved with integer division, so an odd spare pixel ends up on the right.
    EXPECT_EQ(geo.left(), (m_view->viewport()->width() - geo.width()) / 2);
    // Keys do not move a view that needs no bar.
    QTest::keyClick(m_view.get(), Qt::Key_End);
    QTest::keyClick(m_view.get(), Qt::Key_Right);
    EXPECT_EQ(m_view->GetScrollOffset(), QPoint(0, 0));
}

// A click on the box changes the mark at once, whereas a click on the text posts the tool's run
// and leaves the mark alone.
TEST_F(ChecklistViewTest, BoxClickTogglesTextClickRunsTheTool)
{
    Resize(900, 1200);
    int nRuns = 0;
    // Starting at -1 tells a tool that never ran apart from one that was given 0 or 1.
    int nDoneSeen = -1;
    CToolRegistry::Register(ID_ADDRESS_BOOK, [&](CToolContext& context) {
        ++nRuns;
        nDoneSeen = context.GetDone();
    });
    const int row = Row(ID_ADDRESS_BOOK);
    // Row gives -1 for a missing step, which must not reach BoxRect or item as an index.
    ASSERT_GE(row, 0);
    const QRect box = m_view->BoxRect(row);
    const QRect text = m_view->model().item(row).rcText;

    // Box: toggles and stores at once.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, ClientPoint(box.center()));
    EXPECT_TRUE(m_flags[QStringLiteral("ADDRESSES")]);
    EXPECT_TRUE(m_view->model().item(row).bDone);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, ClientPoint(box.center()));
    EXPECT_FALSE(m_flags[QStringLiteral("ADDRESSES")]);
    // The third click leaves the step marked, after on and off again. That is why the tool below
    // is expected to see 1.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, ClientPoint(box.center()));

    // Text: the tool runs after the click, with the step's mark; no toggle.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, ClientPoint(text.center()));
    // The run waits in the event queue, so the count is still 0 when the click returns and becomes
    // 1 once the events are processed.
    EXPECT_EQ(nRuns, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(nRuns, 1);
    EXPECT_EQ(nDoneSeen, 1);
    EXPECT_TRUE(m_view->model().item(row).bDone);

    // Headings, blank rows and the page margin are no hit.
    EXPECT_EQ(m_view->HitTest(ClientPoint(m_view->model().item(0).rcText.center())), -1);
    // Three pixels left of the box, at the height of a valid row, so only the horizontal position
    // can make this a miss.
    EXPECT_EQ(m_view->HitTest(ClientPoint(QPoint(box.left() - 3, box.center().y()))), -1);
    EXPECT_EQ(m_view->HitTest(ClientPoint(text.center())), row);
}

TEST_F(ChecklistViewTest, HoverOverTheBoxHighlightsTheStep)
{
    Resize(900, 1200);
    const int row = Row(ID_BUDGET);
    QTest::mouseMove(m_view->viewport(), ClientPoint(m_view->BoxRect(row).center()));
    EXPECT_EQ(m_view->HoverRow(), row);
    EXPECT_EQ(m_view->viewport()->cursor().shape(), Qt::PointingHandCursor);
    // Moving to the viewport's corner leaves every box, which has to reset both the remembered row
    // and the cursor.
    QTest::mouseMove(m_view->viewport(), QPoint(1, 1));
    EXPECT_EQ(m_view->HoverRow(), -1);
    EXPECT_EQ(m_view->viewport()->cursor().shape(), Qt::ArrowCursor);
}

// Marks are read from the store only when a reload has been requested, and the request is used up
// by reading. A change in the store alone therefore stays unseen, as the second step shows.
TEST_F(ChecklistViewTest, ReloadFollowsTheOpenFile)
{
    m_flags[QStringLiteral("BUDGET")] = true;
    m_view->InvalidateChecklist();
    m_view->ReloadDoneFlags();
    EXPECT_TRUE(m_view->model().FindCommand(ID_BUDGET)->bDone);
    // ReloadDoneFlags clears the request itself; if it stayed set, the next call would read the
    // store again.
    EXPECT_EQ(g_bReloadChecklist, 0);

    // Without the flag nothing is read again.
    m_flags[QStringLiteral("BUDGET")] = false;
    m_view->ReloadDoneFlags();
    EXPECT_TRUE(m_view->model().FindCommand(ID_BUDGET)->bDone);

    // No file open: every box clears.
    m_open = false;
    m_view->InvalidateChecklist();
    m_view->ReloadDoneFlags();
    EXPECT_FALSE(m_view->model().FindCommand(ID_BUDGET)->bDone);
    // And a click on a box stores nothing.
    Resize(900, 1200);
    QTest::mouseClick(
        m_view->viewport(), Qt::LeftButton, {}, ClientPoint(m_view->BoxRect(Row(ID_BUDGET)).center()));
    EXPECT_FALSE(m_view->model().FindCommand(ID_BUDGET)->bDone);
}

TEST_F(ChecklistViewTest, ATableThatCannotBeOpenedIsAskedForOnce)
{
    m_flags[QStringLiteral("BUDGET")] = true;
    m_view->InvalidateChecklist();
    m_view->ReloadDoneFlags();
    ASSERT_TRUE(m_view->model().FindCommand(ID_BUDGET)->bDone);

    // A damaged table R: the engine reports it once, the marks clear and the
    // next paints do not open it again.
    m_store->SetBroken(true);
    // The difference is compared, not the total, because the reload above has already opened the
    // store.
    const int opensBefore = m_store->Opens();
    m_view->InvalidateChecklist();
    m_view->ReloadDoneFlags();
    m_view->ReloadDoneFlags();
    // Two reloads, one attempt: the request is cleared even though opening failed. Otherwise each
    // repaint would try the damaged table again.
    EXPECT_EQ(m_store->Opens(), opensBefore + 1);
    EXPECT_EQ(g_bReloadChecklist, 0);
    EXPECT_FALSE(m_view->model().FindCommand(ID_BUDGET)->bDone);
}

TEST_F(ChecklistViewTest, PaintedPageLooksLikeANotebook)
{
    Resize(700, 900);
    m_flags[QStringLiteral("CONTACTS")] = true;
    m_view->InvalidateChecklist();
    // The test makes no call to ReloadDoneFlags. Grabbing the view paints it, and the painting has
    // to pick up the requested reload, as the last check confirms.
    const QImage shot = m_view->grab().toImage();
    const CChecklistGeometry geo = m_view->Geometry();
    // The picture covers the whole view, while the geometry counts from the viewport's corner.
    // This offset joins the two, and pixel positions match widget positions at a device pixel
    // ratio of 1.
    const QPoint origin = m_view->viewport()->mapTo(m_view.get(), QPoint(0, 0));
    // The red margin line and a blue rule.
    EXPECT_EQ(shot.pixelColor(origin + QPoint(geo.MarginX(), geo.top() + 50)), QColor(255, 0, 0));
    // Rules lie at whole line heights from the top of the page; with a top of 8 and a line height
    // of 16, this one is at y 168.
    const int yRule = geo.top() + 10 * geo.lineHeight();
    EXPECT_EQ(shot.pixelColor(origin + QPoint(geo.right() - 6, yRule)), QColor(0, 0, 228));
    EXPECT_TRUE(m_view->model().FindCommand(ID_BASIC_INFO)->bDone);
}

// Running and querying treat a disabled entry differently. OnCmdMsg passes over it to the next
// map, while QueryCommand answers from the first map that knows the command.
TEST(CommandRouter, OffersCommandsInOrderAndSkipsDisabled)
{
    std::vector<std::string> log;
    // The router is given the addresses of these maps, so they have to exist for as long as it is
    // used.
    CCommandMap view, frame, app;
    bool bViewEnabled = false;
    // The condition is asked again at each call, so changing bViewEnabled redirects command 1
    // without touching the maps.
    view.Add(
        1, [&] { log.push_back("view1"); }, [&] { return bViewEnabled; });
    frame.Add(1, [&] { log.push_back("frame1"); });
    frame.Add(2, [&] { log.push_back("frame2"); });
    app.Add(2, [&] { log.push_back("app2"); });
    app.Add(3, [&] { log.push_back("app3"); });
    CCommandRouter router;
    router.Append(&view);
    router.Append(&frame);
    router.Append(&app);

    EXPECT_TRUE(router.OnCmdMsg(1));
    bViewEnabled = true;
    EXPECT_TRUE(router.OnCmdMsg(1));
    EXPECT_TRUE(router.OnCmdMsg(2));
    EXPECT_TRUE(router.OnCmdMsg(3));
    EXPECT_FALSE(router.OnCmdMsg(4));
    // Command 1 first falls through to the frame and then stays with the enabled view. Command 2
    // ends at the frame and never reaches the application's entry, and command 4 leaves no trace.
    EXPECT_EQ(log, (std::vector<std::string> { "frame1", "view1", "frame2", "app3" }));

    bViewEnabled = false;
    // Disabled, even though the frame has an enabled entry for command 1 and OnCmdMsg would run
    // that one.
    EXPECT_EQ(router.QueryCommand(1), CommandState::Disabled);
    EXPECT_EQ(router.QueryCommand(3), CommandState::Enabled);
    EXPECT_EQ(router.QueryCommand(4), CommandState::NotHandled);
}

TEST_F(AppTest, FrameRoutesToViewFrameAndApplication)
{
    // MakeReunion leaves the file open in the globals. It is recorded as the last one opened and
    // then forgotten, so that Start has to open it from the profile.
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), MakeReunion(QStringLiteral("smith")));
    ForgetOpenFile();
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->MainFrame();

    // View: a web page of the maker's service, whatever has the focus.
    frame->menuBar()->setFocus();
    EXPECT_TRUE(frame->OnCmdMsg(ID_REGISTRY));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened.back().path(), QStringLiteral("/registry.htm"));
    EXPECT_TRUE(frame->OnCmdMsg(ID_MESSAGE_BOARDS));
    EXPECT_EQ(m_opened.back().path(), QStringLiteral("/kinfold/msgbrds.htm"));
    // Both addresses belong to the same site; only their paths differ.
    EXPECT_EQ(m_opened.back().host(), m_opened.front().host());
    EXPECT_TRUE(BoxTexts().isEmpty());
    // Without a browser the user is told the address, to copy it.
    SetShellOpenHandler([](const QUrl&) { return false; });
    EXPECT_TRUE(frame->OnCmdMsg(ID_REGISTRY));
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(BoxTexts().size(), 1);
    EXPECT_TRUE(BoxTexts().front().startsWith(QStringLiteral("No web browser could be started")));
    // Removing the path from the first recorded address leaves its scheme and host. With the
    // page's path added, this is the full address the message has to end with.
    EXPECT_TRUE(BoxTexts().front().endsWith(
        m_opened.front().toString(QUrl::RemovePath) + QStringLiteral("/registry.htm")))
        << BoxTexts().front().toStdString();
    // View: an idea page of the help.
    EXPECT_TRUE(frame->OnCmdMsg(ID_FUNDRAISING));
    EXPECT_EQ(CHelpWindow::Instance()->currentTopic(), 0x1801A);
    // The page's file name carries the topic number in lower-case hexadecimal.
    EXPECT_TRUE(CHelpWindow::Instance()->currentPage().endsWith(QStringLiteral("topic-1801a.html")));
    // Frame: Help Topics shows the contents page.
    EXPECT_TRUE(frame->OnCmdMsg(ID_HELP_FINDER));
    EXPECT_TRUE(CHelpWindow::Instance()->currentPage().endsWith(QStringLiteral("index.html")));
    // Application: About.
    CAboutDlg::Seam::Push([](CAboutDlg&) { return static_cast<int>(QDialog::Accepted); });
    // The answer pushed to the seam stands in for the user, so the dialog returns without waiting
    // for a click.
    EXPECT_TRUE(frame->OnCmdMsg(ID_APP_ABOUT));
    EXPECT_EQ(CAboutDlg::Seam::Shown(), 1);
    // A command without a tool is greyed out and does nothing.
    CToolRegistry::Unregister(ID_REPORT_ADDRESS_LIST);
    // QueryCommand looks at the registry directly, while the menu entry takes over the state when
    // UpdateCommandUI runs. The update therefore comes before each look at isEnabled.
    EXPECT_EQ(frame->QueryCommand(ID_REPORT_ADDRESS_LIST), CommandState::Disabled);
    EXPECT_FALSE(frame->OnCmdMsg(ID_REPORT_ADDRESS_LIST));
    frame->UpdateCommandUI();
    EXPECT_FALSE(frame->menus().Action(ID_REPORT_ADDRESS_LIST)->isEnabled());
    // An ordinary command stays enabled, so the update did not simply grey out the whole menu.
    EXPECT_TRUE(frame->menus().Action(ID_FILE_NEW)->isEnabled());

    // Once its tool registers, the same command runs from the menus.
    int nRuns = 0;
    CToolRegistry::Register(ID_REPORT_ADDRESS_LIST, [&](CToolContext&) { ++nRuns; });
    frame->UpdateCommandUI();
    EXPECT_TRUE(frame->menus().Action(ID_REPORT_ADDRESS_LIST)->isEnabled());
    frame->menus().Action(ID_REPORT_ADDRESS_LIST)->trigger();
    EXPECT_EQ(nRuns, 1);
    // AppTest does not unregister tools in TearDown, and this one refers to the local nRuns, so it
    // has to go before the test returns.
    CToolRegistry::Unregister(ID_REPORT_ADDRESS_LIST);
}

// The expected menu is built from the report table itself, so a report added there needs no change
// here.
TEST_F(AppTest, ReportsDropDownOpensBelowThePrintButton)
{
    SetProfile(QStringLiteral("Startup"), QStringLiteral("LastOpen"), MakeReunion(QStringLiteral("smith")));
    ForgetOpenFile();
    ASSERT_TRUE(Start());
    CMainFrame* frame = m_app->MainFrame();
    QCoreApplication::processEvents();

    QStringList items;
    QPoint shownAt;
    // The hook gets the finished menu and its position. It writes to local variables and is
    // therefore removed as soon as the command has run.
    CMainFrame::SetPopupHook([&](QMenu& menu, QPoint pos) {
        shownAt = pos;
        for (QAction* action : menu.actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    });
    frame->OnCmdMsg(ID_FILE_PRINT);
    CMainFrame::SetPopupHook({});

    // The drop-down lists the report commands of their table, in its order
    // and groups, each command routed and with its status text.
    QStringList expected;
    for (const ReportCommand& c : ReportCommandTable()) {
        // A separator comes before the first command of a group, so a table with groups A, B and
        // C, D, where only C starts a group, gives A, B, -, C, D.
        if (c.groupStart)
            expected << QStringLiteral("-");
        expected << QString::fromLatin1(c.menuText);
        EXPECT_NE(frame->QueryCommand(c.nId), CommandState::Disabled) << c.section;
        EXPECT_EQ(frame->menus().Action(c.nId)->statusTip(), QString::fromLatin1(c.prompt)) << c.section;
        EXPECT_FALSE(QString::fromLatin1(c.prompt).isEmpty()) << c.section;
    }
    EXPECT_EQ(items, expected);
    QToolBar* bar = frame->toolBar();
    QWidget* button = nullptr;
    for (QAction* action : bar->actions())
        if (action->data().toInt() == ID_FILE_PRINT)
            button = bar->widgetForAction(action);
    // Stops the test before the null pointer is used, in case no toolbar action carries the print
    // command.
    ASSERT_NE(button, nullptr);
    // The point (0, height) is the button's bottom-left corner, turned into screen coordinates as
    // a popup position needs.
    EXPECT_EQ(shownAt, button->mapToGlobal(QPoint(0, button->height())));

    // Docked on the left the menu still drops from the button's bottom-left.
    frame->addToolBar(Qt::LeftToolBarArea, bar);
    // The toolbar's move takes effect through the event loop; measured earlier, the button could
    // still report its old place.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->ReportsMenuPosition(), button->mapToGlobal(QPoint(0, button->height())));
}

namespace {

// A list window as the planning tools are: m_bDone bound to its Done box.
struct CFakeListWindow {
    explicit CFakeListWindow(QWidget*) { }
    int DoModal()
    {
        ++s_nShown;
        // Keeps the mark the window was opened with, then changes it as a user clicking the Done
        // box would.
        s_nSeen = m_bDone;
        m_bDone = s_nSetTo;
        // The same value as QDialog::Rejected. The mark is expected to be stored all the same.
        return 0;
    }
    int m_bDone = -1;
    // RunListWindow creates the window itself and the test never holds the object, so what
    // happened is passed through static members.
    static inline int s_nShown = 0;
    static inline int s_nSeen = -1;
    static inline int s_nSetTo = 0;
};

} // namespace

// Follows the mark in both directions: from the store into the window's m_bDone, and from there
// back into the store and the checklist row.
TEST_F(ChecklistViewTest, ListWindowsGetAndStoreTheDoneMark)
{
    Resize(900, 1200);
    CToolRegistry::Register(
        ID_ADDRESS_BOOK, [](CToolContext& context) { RunListWindow<CFakeListWindow>(context); });
    // Put straight into the store's map without requesting a reload, yet the window has to open
    // with it.
    m_flags[QStringLiteral("ADDRESSES")] = true;
    CFakeListWindow::s_nSetTo = 0;
    ASSERT_TRUE(m_view->OnCmdMsg(ID_ADDRESS_BOOK));
    EXPECT_EQ(CFakeListWindow::s_nShown, 1);
    EXPECT_EQ(CFakeListWindow::s_nSeen, 1);
    EXPECT_FALSE(m_flags[QStringLiteral("ADDRESSES")]);
    // The row on screen has to agree with the store without a separate reload.
    EXPECT_FALSE(m_view->model().FindCommand(ID_ADDRESS_BOOK)->bDone);
}
