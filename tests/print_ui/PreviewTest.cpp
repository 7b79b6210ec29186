/*
 * Drives a print preview window through its buttons, keys and public methods, and compares page
 * number, zoom level, page rectangle, scroll position and drawn pixels with values worked out from
 * printer and screen resolutions. The fixture builds a document, hands it to CreatePreview and
 * shows the window, which the test then works on directly. Tests that read the page rectangle
 * first grab the viewport, so that a paint has run with the current zoom and size. Answers for the
 * text dialog must be queued before the action that opens it.
 */
#include "PrintTestSupport.h"
#include "TestSupport.h"

#include "controls/EnterTextDlg.h"
#include "controls/KfMessageBox.h"
#include "print/PreviewWnd.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace printtest;

namespace {

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KfMessageBox::setHeadless(true);
        // The queue is static, so an answer one test leaves unused would otherwise reach a dialog
        // of the next test.
        CEnterTextDlg::Seam::Clear();
    }
    void TearDown() override
    {
        CEnterTextDlg::Seam::Clear();
        // The guarded pointer turns null when the window is deleted, so a test that closes its
        // window does not lead to a second delete here.
        if (m_wnd)
            delete m_wnd.data();
    }
    // A preview of `pages` pages on a 300-dpi letter printer.
    CPreviewWnd* Open(int pages)
    {
        auto doc = std::make_unique<CPrintDoc>(Printer(300));
        doc->ComputePageRects();
        EXPECT_TRUE(doc->BeginOutput('P'));
        for (int n = 1; n <= pages; ++n) {
            // BeginOutput already supplies page 1, so Open(5) calls NewPage four times.
            if (n > 1)
                doc->NewPage();
            // 300 dots at 300 dpi put the text one inch from the left and the top; the drawing
            // test looks for it there.
            doc->PutText(300, 300, QStringLiteral("Page %1").arg(n));
        }
        m_pWnd = CreatePreview(std::move(doc), nullptr);
        m_wnd = m_pWnd;
        m_pWnd->resize(800, 600);
        m_pWnd->show();
        return m_pWnd;
    }
    static void Answer(const QString& text)
    {
        // The lambda takes its own copy of the text, because it runs only after Answer has
        // returned, when the dialog is opened.
        CEnterTextDlg::Seam::Push([text](CEnterTextDlg& dlg) {
            dlg.edit()->setText(text);
            return int(QDialog::Accepted);
        });
    }
    // Grabbing renders the viewport at once, without waiting for the event loop to deliver a paint
    // event.
    void Paint() { m_pWnd->area()->viewport()->grab(); }
    PrivateTempFolder m_temp;
    CPreviewWnd* m_pWnd = nullptr;
    QPointer<CPreviewWnd> m_wnd; // tells whether the window was deleted
};

} // namespace

TEST_F(PreviewTest, OnePageOpensWithOnlyTheZoomButtons)
{
    CPreviewWnd* wnd = Open(1);
    EXPECT_EQ(wnd->windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_EQ(wnd->windowModality(), Qt::ApplicationModal);
    const struct {
        int id;
        const char* caption;
        bool enabled;
    } buttons[] = {
        { CPreviewWnd::IDC_PRINT, "&Print...", true },
        { CPreviewWnd::IDC_PREV, "Pre&v page", false },
        { CPreviewWnd::IDC_NEXT, "&Next page", false },
        { CPreviewWnd::IDC_GOTO, "&GoTo", false },
        { CPreviewWnd::IDC_ZOOMIN, "Zoom &In", true },
        { CPreviewWnd::IDC_ZOOMOUT, "Zoom &Out", true },
        { CPreviewWnd::IDC_CLOSE, "&Close", true },
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.caption);
        ASSERT_NE(wnd->button(b.id), nullptr);
        EXPECT_EQ(wnd->button(b.id)->text(), QString::fromLatin1(b.caption));
        EXPECT_EQ(wnd->button(b.id)->isEnabled(), b.enabled);
    }
}

TEST_F(PreviewTest, PagesFlipAndGoToClampsTheNumber)
{
    CPreviewWnd* wnd = Open(5);
    EXPECT_FALSE(wnd->button(CPreviewWnd::IDC_PREV)->isEnabled());
    EXPECT_TRUE(wnd->button(CPreviewWnd::IDC_NEXT)->isEnabled());
    wnd->button(CPreviewWnd::IDC_NEXT)->click();
    EXPECT_EQ(wnd->doc().m_nCurPage, 2);
    EXPECT_TRUE(wnd->button(CPreviewWnd::IDC_PREV)->isEnabled());
    // Whatever is typed ends up within pages 1 to 5: "-3" and "abc" go to 1, "99" to 5, and " 4x"
    // is read as 4 in spite of the blank and the letter.
    const struct {
        const char* text;
        int page;
    } cases[] = { { "0", 1 }, { "-3", 1 }, { "abc", 1 }, { "99", 5 }, { "3", 3 }, { " 4x", 4 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Answer(QString::fromLatin1(c.text));
        wnd->button(CPreviewWnd::IDC_GOTO)->click();
        EXPECT_EQ(wnd->doc().m_nCurPage, c.page);
        EXPECT_EQ(wnd->button(CPreviewWnd::IDC_NEXT)->isEnabled(), c.page < 5);
        EXPECT_EQ(wnd->button(CPreviewWnd::IDC_PREV)->isEnabled(), c.page > 1);
    }
    // Alt and a letter run the buttons.
    QTest::keyClick(wnd, Qt::Key_N, Qt::AltModifier);
    // The last case left page 4 showing, so Alt+N leads to 5 and Alt+V back to 4.
    EXPECT_EQ(wnd->doc().m_nCurPage, 5);
    QTest::keyClick(wnd, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(wnd->doc().m_nCurPage, 4);
    // Cancel leaves the page.
    CEnterTextDlg::Seam::Push([](CEnterTextDlg&) { return int(QDialog::Rejected); });
    wnd->OnGoTo();
    EXPECT_EQ(wnd->doc().m_nCurPage, 4);
}

TEST_F(PreviewTest, ZoomLevelsFitAndActualSize)
{
    CPreviewWnd* wnd = Open(1);
    Paint();
    CPreviewWnd& d = *wnd;
    // 2550 dots are 8.5 inches at 300 dpi; on a 96-dpi screen that makes 2550 * 96 / 300 = 816
    // pixels.
    const int screenW = static_cast<int>(std::lround(2550.0 * d.m_nScreenDpiX / 300));
    EXPECT_EQ(d.m_nZoom, 1);
    wnd->button(CPreviewWnd::IDC_ZOOMOUT)->click();
    Paint();
    EXPECT_EQ(d.m_nZoom, 0);
    EXPECT_FALSE(wnd->button(CPreviewWnd::IDC_ZOOMOUT)->isEnabled());
    // Fit: the whole sheet within the view.
    EXPECT_LE(d.m_rcPage.right, d.m_nViewWidth);
    EXPECT_LE(d.m_rcPage.bottom, d.m_nViewHeight);
    // One side must touch the view exactly; the two checks above would also pass for a page drawn
    // far too small.
    EXPECT_TRUE(d.m_rcPage.right == d.m_nViewWidth || d.m_rcPage.bottom == d.m_nViewHeight);
    wnd->OnZoomIn();
    wnd->OnZoomIn();
    Paint();
    EXPECT_EQ(d.m_nZoom, 2);
    // Actual size: one printer inch is one screen inch.
    EXPECT_EQ(d.m_rcPage.right, screenW);
    // At 96 dpi an 11-inch sheet is 1056 pixels high, more than the 600 of the window, so there
    // must be something to scroll.
    EXPECT_GT(wnd->area()->verticalScrollBar()->maximum(), 0);
    wnd->OnZoomIn();
    Paint();
    EXPECT_EQ(d.m_nZoom, 3);
    EXPECT_FALSE(wnd->button(CPreviewWnd::IDC_ZOOMIN)->isEnabled());
    EXPECT_EQ(d.m_rcPage.right, screenW * 3 / 2);
    // The method is called directly because a click on the disabled button would do nothing and
    // prove nothing about the upper limit.
    wnd->OnZoomIn();
    EXPECT_EQ(d.m_nZoom, 3);
}

TEST_F(PreviewTest, ZoomInNeverShrinksThePageOnALargeScreen)
{
    // A view taller than the sheet at full size: the fitted page is larger
    // than full size, and each Zoom In must still give a page at least as big.
    CPreviewWnd* wnd = Open(1);
    CPreviewWnd& d = *wnd;
    const int sheetH = static_cast<int>(std::lround(3300.0 * d.m_nScreenDpiY / 300));
    // At 96 dpi sheetH is 1056, which makes the window 2112 by 1584 and leaves room for a fitted
    // page above full size.
    wnd->resize(sheetH * 2, sheetH * 3 / 2);
    QApplication::processEvents();
    wnd->OnZoomOut();
    Paint();
    ASSERT_GT(d.m_rcPage.bottom, sheetH); // the fit is above full size
    long long previous = d.m_rcPage.bottom;
    for (int level = 1; level <= 3; ++level) {
        wnd->OnZoomIn();
        Paint();
        EXPECT_EQ(d.m_nZoom, level);
        // Plain full size at level 2 would be smaller than the fitted page here and would fail
        // this check.
        EXPECT_GE(d.m_rcPage.bottom, previous) << "zoom " << level;
        previous = d.m_rcPage.bottom;
    }
    EXPECT_EQ(d.m_rcPage.bottom, sheetH * 3 / 2);
}

TEST_F(PreviewTest, KeysScrollWithinTheRange)
{
    CPreviewWnd* wnd = Open(1);
    wnd->OnZoomIn(); // zoom 2: the page is taller than the view
    Paint();
    CPreviewWnd& d = *wnd;
    QScrollBar* vs = wnd->area()->verticalScrollBar();
    QTest::keyClick(wnd, Qt::Key_PageDown);
    // Page Down moves two thirds of the view height and Up takes back a tenth: with a height of
    // 540 and enough range, the bar goes to 360 and then to 306.
    EXPECT_EQ(vs->value(), std::min(vs->maximum(), d.m_nViewHeight * 2 / 3));
    QTest::keyClick(wnd, Qt::Key_Up);
    EXPECT_EQ(vs->value(), std::min(vs->maximum(), d.m_nViewHeight * 2 / 3) - d.m_nViewHeight / 10);
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(wnd, Qt::Key_PageDown);
    EXPECT_EQ(vs->value(), vs->maximum());
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(wnd, Qt::Key_PageUp);
    EXPECT_EQ(vs->value(), 0);
}

TEST_F(PreviewTest, ResizingRecomputesTheView)
{
    CPreviewWnd* wnd = Open(1);
    wnd->OnZoomOut();
    Paint();
    const int before = wnd->m_nViewWidth;
    wnd->resize(400, 900);
    // Lets the pending resize reach the window before its new measurements are read.
    QApplication::processEvents();
    Paint();
    EXPECT_NE(wnd->m_nViewWidth, before);
    EXPECT_EQ(wnd->m_nViewWidth, wnd->area()->width() - 15);
    EXPECT_LE(wnd->m_rcPage.right, wnd->m_nViewWidth);
}

TEST_F(PreviewTest, ThePageIsDrawnAndClosingDeletesTheDocument)
{
    CPreviewWnd* wnd = Open(2);
    wnd->m_nZoom = 2;
    wnd->m_nViewZoomNum = 0;
    const QImage image = wnd->area()->viewport()->grab().toImage();
    // The sheet is white from its corner at 8, 8.
    EXPECT_EQ(image.pixel(40, 40) & 0xFFFFFF, 0xFFFFFFu);
    int dark = 0;
    // The sheet starts at 8 and the text one inch further in, at 104 on a 96-dpi screen. The same
    // start serves the rows, as the text was put at 300, 300.
    const int x0 = 8 + static_cast<int>(std::lround(300.0 * wnd->m_nScreenDpiX / 300));
    for (int y = x0; y < x0 + 20; ++y)
        for (int x = x0; x < x0 + 60; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    EXPECT_GT(dark, 0);

    // The path is taken now because the document goes away together with the window.
    const QString store = QFileInfo(wnd->doc().m_PageStore.path()).absolutePath();
    ASSERT_TRUE(QFileInfo::exists(store));
    wnd->button(CPreviewWnd::IDC_CLOSE)->click();
    // Deferred deletes wait for an event loop, which is not running here, so they are sent by
    // hand. Afterwards only m_wnd may be asked; the plain pointers still hold the old address.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_wnd.isNull());
    EXPECT_FALSE(QFileInfo::exists(store));
}

TEST_F(PreviewTest, TextPastThePaperIsNotDrawnBesideIt)
{
    auto doc = std::make_unique<CPrintDoc>(Printer(300));
    doc->ComputePageRects();
    ASSERT_TRUE(doc->BeginOutput('P'));
    // A line far wider than the 8.5-inch sheet.
    doc->PutText(300, 300, QString(400, u'W'));
    m_pWnd = CreatePreview(std::move(doc), nullptr);
    m_wnd = m_pWnd;
    m_pWnd->resize(800, 600);
    m_pWnd->show();
    m_pWnd->button(CPreviewWnd::IDC_ZOOMOUT)->click();
    Paint();
    CPreviewWnd& d = *m_pWnd;
    ASSERT_EQ(d.m_nZoom, 0);
    const QImage image = m_pWnd->area()->viewport()->grab().toImage();
    const int right = 8 + d.m_rcPage.right;
    // Guarantees a strip beside the sheet; without one the second count would be zero for lack of
    // pixels.
    ASSERT_LT(right + 40, image.width());
    // Scales the text's 300 dots by the fitted width: a page 408 pixels wide gives 300 * 408 /
    // 2550 = 48, so the rows start at 56.
    const int y0 = 8 + static_cast<int>(std::lround(300.0 * d.m_rcPage.right / 2550));
    int inside = 0;
    int beside = 0;
    for (int y = y0; y < y0 + 12; ++y) {
        for (int x = right - 30; x < right - 4; ++x)
            inside += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        for (int x = right + 4; x < image.width(); ++x)
            beside += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    // Proves that the line really reaches the paper's right edge; otherwise finding nothing beside
    // it would mean little.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(beside, 0);
}
