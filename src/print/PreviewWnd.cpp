/*
 * Shows one page of a print document at a time, with buttons and keys to turn pages, zoom, scroll
 * and print. The scroll area holds no drawing of its own: painting, resizing and keys all go to
 * the window. A view zoom of 0 marks the sizes as stale; resizing sets it, and the next paint
 * works them out from the window, the printer's sheet and the zoom level. Page and zoom changes
 * update the document and scroll bars first and then ask for a repaint.
 */
#include "print/PreviewWnd.h"

#include "controls/EnterTextDlg.h"
#include "print/PrintRangeDlg.h"
#include "print/PrintServices.h"
#include "print/PrintUi.h"
#include "print/Units.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

int ToScreen(int v, int screenDpi, int printerDpi)
{
    return units::RescalePixels(v, screenDpi, printerDpi);
}

} // namespace

// ---------------------------------------------------------------------------

CPreviewArea::CPreviewArea(CPreviewWnd* wnd)
    : QAbstractScrollArea(wnd)
    , m_pWnd(wnd)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The page moves when a thumb is released, not while it is dragged.
    horizontalScrollBar()->setTracking(false);
    verticalScrollBar()->setTracking(false);
}

void CPreviewArea::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    m_pWnd->PaintView(painter);
}

void CPreviewArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size needs a new fit and new scroll ranges.
    m_pWnd->m_nViewZoomNum = 0;
    viewport()->update();
}

void CPreviewArea::scrollContentsBy(int, int)
{
    // The whole view is repainted, since PaintView takes the sheet's position from the scroll
    // bars.
    viewport()->update();
}

void CPreviewArea::keyPressEvent(QKeyEvent* event)
{
    if (!m_pWnd->HandleKey(event->key(), event->modifiers()))
        QAbstractScrollArea::keyPressEvent(event);
}

// ---------------------------------------------------------------------------

CPreviewWnd::CPreviewWnd(std::unique_ptr<CPrintDoc> doc, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_pDoc(std::move(doc))
{
    // The window deletes itself when closed and the document goes with it, so a pointer to it must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowModality(Qt::ApplicationModal);
    setFocusPolicy(Qt::StrongFocus);
    m_pDoc->m_bPreviewPhotos
        = GetPrintServices().profileInt(QStringLiteral("PrintPreview"), QStringLiteral("PreviewPhotos"), 1)
        != 0;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* row = new QWidget(this);
    row->setAutoFillBackground(true);
    row->setBackgroundRole(QPalette::Button);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(3, 3, 3, 3);
    buttons->setSpacing(3);
    // One table drives the row: each entry gives a button its id, caption and handler, and the ids
    // later find the buttons for enabling and for the Alt keys.
    const struct {
        int id;
        const char* caption;
        void (CPreviewWnd::*handler)();
    } kButtons[] = {
        { IDC_PRINT, "&Print...", &CPreviewWnd::OnPrint },
        { IDC_PREV, "Pre&v page", &CPreviewWnd::OnPrevPage },
        { IDC_NEXT, "&Next page", &CPreviewWnd::OnNextPage },
        { IDC_GOTO, "&GoTo", &CPreviewWnd::OnGoTo },
        { IDC_ZOOMIN, "Zoom &In", &CPreviewWnd::OnZoomIn },
        { IDC_ZOOMOUT, "Zoom &Out", &CPreviewWnd::OnZoomOut },
        { IDC_CLOSE, "&Close", &CPreviewWnd::OnClose },
    };
    for (const auto& b : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), row);
        button->setObjectName(QStringLiteral("IDC_%1").arg(b.id));
        button->setFocusPolicy(Qt::NoFocus); // keys stay with the window
        connect(button, &QPushButton::clicked, this, b.handler);
        buttons->addWidget(button);
        m_buttons[b.id] = button;
    }
    buttons->addStretch(1);
    layout->addWidget(row);
    m_pArea = new CPreviewArea(this);
    m_pArea->viewport()->setBackgroundRole(QPalette::Dark);
    m_pArea->viewport()->setAutoFillBackground(true);
    layout->addWidget(m_pArea, 1);
    m_nButtonRowHeight = row->sizeHint().height();

    m_nScreenDpiX = logicalDpiX();
    m_nScreenDpiY = logicalDpiY();
    EnableButton(IDC_PREV, m_pDoc->m_nCurPage > 1);
    EnableButton(IDC_NEXT, m_pDoc->m_nCurPage < m_pDoc->m_nPageCount);
    EnableButton(IDC_GOTO, m_pDoc->m_nPageCount > 1);
    EnableButton(IDC_ZOOMIN, m_nZoom != 3);
    EnableButton(IDC_ZOOMOUT, m_nZoom != 0);
    // The current page is loaded now, so its data is ready before the first paint.
    m_pDoc->LoadPage(m_pDoc->m_nCurPage);
}

CPreviewWnd::~CPreviewWnd() = default;

QPushButton* CPreviewWnd::button(int id) const
{
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

void CPreviewWnd::EnableButton(int id, bool enable)
{
    // An id without a button is ignored.
    if (QPushButton* b = button(id))
        b->setEnabled(enable);
}

void CPreviewWnd::UpdateViewSize()
{
    CPrintDoc& d = *m_pDoc;
    // A tiny window would give zero or negative sizes; 1 keeps the ratios below positive.
    m_nViewWidth = std::max(1, m_pArea->width() - 15);
    m_nViewHeight = std::max(1, m_pArea->height() - 15);
    // This sheet, with no offset, is used when there is no printer.
    QSize sheet(850, 1100);
    QPoint offset;
    if (d.m_pPrinter) {
        sheet = d.m_pPrinter->PhysicalPageSize();
        offset = d.m_pPrinter->PrintingOffset();
    }
    const int w = std::max(1, ToScreen(sheet.width(), m_nScreenDpiX, d.m_nDpiX));
    const int h = std::max(1, ToScreen(sheet.height(), m_nScreenDpiY, d.m_nDpiY));
    const QPoint off(
        ToScreen(offset.x(), m_nScreenDpiX, d.m_nDpiX), ToScreen(offset.y(), m_nScreenDpiY, d.m_nDpiY));
    // The whole sheet fits at this ratio.
    int fitNum = m_nViewHeight;
    int fitDen = h;
    // Height decides the fit unless the sheet would then be too wide. A sheet of 800 by 1000 in a
    // view 700 high becomes 560 wide: a view 600 wide keeps 700/1000, while one 500 wide changes
    // to 500/800. The product is taken in 64 bits so it cannot overflow.
    if (static_cast<long long>(w) * m_nViewHeight / h > m_nViewWidth) {
        fitNum = m_nViewWidth;
        fitDen = w;
    }
    // Fit, half way between fit and full size, full size, one and a half.
    // On a screen where the fitted sheet is larger than full size, a level
    // never gets smaller than the one below it, so Zoom In never shrinks the
    // page.
    struct Ratio {
        long long num;
        long long den;
    };
    // A fit of 700/1000 gives 0.7, 0.85, 1 and 1.5.
    Ratio levels[4] = { { fitNum, fitDen }, { (fitNum + fitDen) / 2, fitDen }, { 1, 1 }, { 3, 2 } };
    for (int k = 1; k < 4; ++k) {
        // The fractions are compared by cross-multiplying, which needs positive denominators. With
        // a fit of 1200/1000 the second level would be 1.1 and the third 1, so both are raised to
        // 1.2, and the last stays 1.5.
        if (levels[k].num * levels[k - 1].den < levels[k - 1].num * levels[k].den)
            levels[k] = levels[k - 1];
    }
    const Ratio& chosen = levels[std::clamp(m_nZoom, 0, 3)];
    m_nViewZoomNum = static_cast<int>(chosen.num);
    m_nViewZoomDen = static_cast<int>(chosen.den);
    // Zero is kept for "not worked out yet", so a real ratio must not be 0.
    if (m_nViewZoomNum <= 0)
        m_nViewZoomNum = 1;
    const auto zoom = [this](int v) {
        return static_cast<int>(static_cast<long long>(v) * m_nViewZoomNum / m_nViewZoomDen);
    };
    m_rcPage = RECT { 0, 0, zoom(w), zoom(h) };
    m_ptPrintOffset = QPoint(zoom(off.x()), zoom(off.y()));

    QScrollBar* hs = m_pArea->horizontalScrollBar();
    QScrollBar* vs = m_pArea->verticalScrollBar();
    // A page that fits gets the range 0, which also makes ScrollView leave that direction alone. A
    // page 1000 wide in a view of 700 gets the maximum 309; scrolled there, its right edge is at 8
    // - 309 + 1000 = 699, inside the view.
    hs->setRange(0, m_rcPage.right > m_nViewWidth ? m_rcPage.right - m_nViewWidth + 9 : 0);
    vs->setRange(0, m_rcPage.bottom > m_nViewHeight ? m_rcPage.bottom - m_nViewHeight + 9 : 0);
    hs->setSingleStep(std::max(1, m_nViewWidth / 10));
    hs->setPageStep(std::max(1, m_nViewWidth / 2));
    vs->setSingleStep(std::max(1, m_nViewHeight / 10));
    vs->setPageStep(std::max(1, m_nViewHeight * 2 / 3));
}

void CPreviewWnd::PaintView(QPainter& painter)
{
    CPrintDoc& d = *m_pDoc;
    if (m_nViewZoomNum == 0)
        UpdateViewSize();
    // The sheet starts 8 pixels in from the corner and moves against the scroll values.
    const QPoint origin(
        8 - m_pArea->horizontalScrollBar()->value(), 8 - m_pArea->verticalScrollBar()->value());
    const QRect page(origin, QSize(m_rcPage.right, m_rcPage.bottom));
    painter.fillRect(page, Qt::white);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    painter.drawRect(page);
    // What would fall off the paper is not drawn beside it: the sheet shows
    // what the printer puts on paper.
    painter.save();
    painter.setClipRect(page.adjusted(1, 1, -1, -1));
    // The records count from the printable area, not the paper's edge, so the printer's offset is
    // added to the sheet's origin.
    d.RenderPage(painter,
        d.ScreenTarget(m_nViewZoomNum, m_nViewZoomDen, origin + m_ptPrintOffset, m_nScreenDpiX, m_nScreenDpiY,
            m_pArea->viewport()),
        d.m_nCurPage);
    painter.restore();
}

void CPreviewWnd::InvalidatePage()
{
    m_pArea->viewport()->update();
}

// The number must already be within 1 and the page count; the callers see to that. They also ask
// for the repaint, which is not done here.
void CPreviewWnd::GoToPage(int n)
{
    CPrintDoc& d = *m_pDoc;
    d.m_nCurPage = n;
    d.LoadPage(n);
    m_pArea->horizontalScrollBar()->setValue(0);
    m_pArea->verticalScrollBar()->setValue(0);
    EnableButton(IDC_PREV, n > 1);
    EnableButton(IDC_NEXT, n < d.m_nPageCount);
}

void CPreviewWnd::ApplyZoom()
{
    EnableButton(IDC_ZOOMIN, m_nZoom != 3);
    EnableButton(IDC_ZOOMOUT, m_nZoom != 0);
    m_nViewZoomNum = 0;
    // The new scroll ranges are set at once rather than at the next paint, so the view can go back
    // to the top left corner under the new zoom.
    UpdateViewSize();
    m_pArea->horizontalScrollBar()->setValue(0);
    m_pArea->verticalScrollBar()->setValue(0);
    InvalidatePage();
}

// Positive values move the page right and down, which lowers the scroll values. The result is held
// within the range, so a step past an edge stops there.
void CPreviewWnd::ScrollView(int dx, int dy)
{
    QScrollBar* hs = m_pArea->horizontalScrollBar();
    QScrollBar* vs = m_pArea->verticalScrollBar();
    if (hs->maximum() > 0)
        hs->setValue(std::clamp(hs->value() - dx, 0, hs->maximum()));
    if (vs->maximum() > 0)
        vs->setValue(std::clamp(vs->value() - dy, 0, vs->maximum()));
}

void CPreviewWnd::OnPrint()
{
    RunPrintCommand(*m_pDoc, this);
    InvalidatePage();
    // The focus returns to the window, which handles the keys, after the print command.
    setFocus();
}

void CPreviewWnd::OnPrevPage()
{
    if (m_pDoc->m_nCurPage > 1) {
        GoToPage(m_pDoc->m_nCurPage - 1);
        InvalidatePage();
    }
    setFocus();
}

void CPreviewWnd::OnNextPage()
{
    if (m_pDoc->m_nCurPage < m_pDoc->m_nPageCount) {
        GoToPage(m_pDoc->m_nCurPage + 1);
        InvalidatePage();
    }
    setFocus();
}

void CPreviewWnd::OnGoTo()
{
    CEnterTextDlg dlg(this);
    dlg.m_strTitle = QStringLiteral("Go to which page number?");
    dlg.m_strText = QStringLiteral("1");
    dlg.m_nMaxLen = 5;
    if (dlg.DoModal() == QDialog::Accepted) {
        // Of 12 pages, 0 becomes page 1 and 99 becomes page 12. The inner max keeps the upper
        // bound at 1 for a document without pages, since clamp needs its bounds in order.
        const int n = std::clamp(LeadingNumber(dlg.m_strText), 1, std::max(1, m_pDoc->m_nPageCount));
        GoToPage(n);
        InvalidatePage();
    }
    setFocus();
}

void CPreviewWnd::OnZoomIn()
{
    // Levels run from 0, the fit, to 3; the test keeps the level inside the table in
    // UpdateViewSize.
    if (m_nZoom != 3) {
        ++m_nZoom;
        ApplyZoom();
    }
    setFocus();
}

void CPreviewWnd::OnZoomOut()
{
    if (m_nZoom != 0) {
        --m_nZoom;
        ApplyZoom();
    }
    setFocus();
}

void CPreviewWnd::OnClose()
{
    close();
}

bool CPreviewWnd::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Alt with a listed letter presses the button of that id. A disabled button does nothing, but
    // the key still counts as handled; other letters go back to the caller.
    if (modifiers & Qt::AltModifier) {
        const std::map<int, int> alt = { { Qt::Key_P, IDC_PRINT }, { Qt::Key_V, IDC_PREV },
            { Qt::Key_N, IDC_NEXT }, { Qt::Key_G, IDC_GOTO }, { Qt::Key_I, IDC_ZOOMIN },
            { Qt::Key_O, IDC_ZOOMOUT }, { Qt::Key_C, IDC_CLOSE } };
        const auto it = alt.find(key);
        if (it == alt.end())
            return false;
        if (QPushButton* b = button(it->second); b && b->isEnabled())
            b->click();
        return true;
    }
    switch (key) {
    case Qt::Key_PageUp:
        // Page Up and Page Down scroll within the page by two thirds of the view and do not turn
        // pages. In a view 600 high, Page Up passes 400 and lowers the scroll value by that much.
        ScrollView(0, m_nViewHeight * 2 / 3);
        return true;
    case Qt::Key_PageDown:
        ScrollView(0, -m_nViewHeight * 2 / 3);
        return true;
    case Qt::Key_Left:
        // The arrow keys move by a tenth of the view, and Left uncovers what lies to the left.
        ScrollView(m_nViewWidth / 10, 0);
        return true;
    case Qt::Key_Right:
        ScrollView(-m_nViewWidth / 10, 0);
        return true;
    case Qt::Key_Up:
        ScrollView(0, m_nViewHeight / 10);
        return true;
    case Qt::Key_Down:
        ScrollView(0, -m_nViewHeight / 10);
        return true;
    default:
        return false;
    }
}

void CPreviewWnd::keyPressEvent(QKeyEvent* event)
{
    // The same handler serves the area's keys, so a key acts alike wherever it arrives. Unhandled
    // ones get Qt's usual treatment.
    if (!HandleKey(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

CPreviewWnd* CreatePreview(std::unique_ptr<CPrintDoc> doc, QWidget* owner)
{
    // Without a document there is no window. Otherwise the window takes the document over; it is
    // returned without being shown, which is left to the caller.
    if (!doc)
        return nullptr;
    return new CPreviewWnd(std::move(doc), owner);
}
