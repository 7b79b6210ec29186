/*
 * Draws the checklist as a scrollable page and turns clicks into commands or changed done marks.
 * Row rectangles are kept in page coordinates; painting subtracts the scroll offset, and hit
 * testing adds it to the mouse point. Each paint first reloads the marks if the global reload flag
 * asks for it, then refreshes scroll ranges and row rectangles before drawing. A click on text
 * posts the step's command to the event loop, while a click on its box goes through the model to
 * the store. Command handling itself is passed on to the commands object.
 */
#include "app/ChecklistView.h"

#include "app/AppGlobals.h"
#include "app/ChecklistCommands.h"
#include "app/ChecklistGeometry.h"
#include "app/ReunionChecklistStore.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr QColor kHintColour(0, 0, 192);
constexpr QColor kMarginColour(255, 0, 0);
constexpr QColor kRuleColour(0, 0, 228);
constexpr QColor kHoverColour(255, 0, 0);

// The box pictures drawn here when the picture files are missing.
QImage DrawBox(bool bDone)
{
    // The image has no alpha channel, so its white edge covers whatever lies beneath the box.
    QImage image(17, 15, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (bDone) {
        p.fillRect(QRect(2, 1, 13, 13), QColor(40, 70, 200));
        p.setPen(QPen(QColor(220, 0, 0), 2.2));
        p.drawLine(QPointF(4.5, 7.5), QPointF(7.5, 11));
        p.drawLine(QPointF(7.5, 11), QPointF(14, 2.5));
    } else {
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRect(2, 1, 12, 12));
    }
    return image;
}

} // namespace

CChecklistView::CChecklistView(
    QWidget* parent, std::unique_ptr<IChecklistStore> store, const QString& artworkDir)
    : QAbstractScrollArea(parent)
    , m_store(std::move(store))
{
    if (!m_store)
        m_store = std::make_unique<CReunionChecklistStore>();
    m_commands = std::make_unique<CChecklistCommands>(*this);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a button is held, and the hover colour and
    // hand cursor would not follow the pointer.
    viewport()->setMouseTracking(true);
    // paintEvent covers the whole viewport itself, so a fill beforehand would be wasted.
    viewport()->setAutoFillBackground(false);

    // Arial 10 pt, regular and bold, measured on the view's own device.
    m_font.m_Spec = FONTSPEC();
    m_fontBold.m_Spec = FONTSPEC();
    m_fontBold.m_Spec.Bold = 1;
    m_font.CreateForDC(viewport(), viewport());
    m_fontBold.CreateForDC(viewport(), viewport());
    // Layout needs both the fonts and the box size, so it comes after the fonts are created and
    // the artwork is loaded.
    LoadArtwork(artworkDir);
    UpdateLayout();
}

// Defined here because the header only forward-declares CChecklistCommands, and the unique_ptr
// needs the complete type to delete it.
CChecklistView::~CChecklistView() = default;

// File names are appended directly, so the folder must end with a separator. A missing box picture
// is replaced by a drawn one; missing paper stays null and PaintBackground uses a plain colour.
// The done picture's size serves for both boxes in layout and hit testing.
void CChecklistView::LoadArtwork(const QString& folder)
{
    if (!folder.isEmpty()) {
        m_boxDone.load(folder + QStringLiteral("boxdone.png"));
        m_boxOpen.load(folder + QStringLiteral("boxopen.png"));
        m_paper.load(folder + QStringLiteral("paper.png"));
    }
    if (m_boxDone.isNull())
        m_boxDone = DrawBox(true);
    if (m_boxOpen.isNull())
        m_boxOpen = DrawBox(false);
    m_sizeBox = m_boxDone.size();
}

bool CChecklistView::OnCmdMsg(int nId)
{
    return m_commands->OnCmdMsg(nId);
}

CommandState CChecklistView::QueryCommand(int nId) const
{
    return m_commands->QueryCommand(nId);
}

// Built afresh on each call, so it always reflects the current viewport size and row count; a kept
// copy goes stale after a resize.
CChecklistGeometry CChecklistView::Geometry() const
{
    return CChecklistGeometry(
        m_fontBold.m_nLineHeight, m_font.m_nAveCharWidth, m_model.count(), viewport()->size());
}

QPoint CChecklistView::GetScrollOffset() const
{
    return Geometry().EffectiveOffset(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
}

// The flag is cleared only when the model reports the request settled; otherwise it stays set and
// the next paint tries again.
void CChecklistView::ReloadDoneFlags()
{
    if (!g_bReloadChecklist)
        return;
    // A file still being made (its table R not written yet) is read at a
    // later paint.
    if (m_model.ReloadDoneFlags(*m_store))
        g_bReloadChecklist = 0;
}

bool CChecklistView::GetDone(const QString& key)
{
    if (key.isEmpty() || !m_store->IsReunionOpen() || !m_store->Open())
        return false;
    const bool bDone = m_store->GetFlag(key);
    m_store->Close();
    return bDone;
}

void CChecklistView::StoreDone(int nCommandId, const QString& key, bool bDone)
{
    m_model.StoreDone(*m_store, nCommandId, key, bDone);
    viewport()->update();
}

void CChecklistView::InvalidateChecklist()
{
    g_bReloadChecklist = 1;
    viewport()->update();
}

// Needs no scroll offset, so scrolling alone leaves the rectangles valid. With lh 16, cw 6 and a
// viewport 600 wide, the page starts at x 60 and the margin line is at 60 + 480 / 9 = 113.
// Headings then start at 113 + 6 + 3 = 122 and steps, with a 17-pixel box, at 139. Row 0 has y 8 +
// 3 * 16 + 1 = 57.
void CChecklistView::UpdateLayout()
{
    const CChecklistGeometry geo = Geometry();
    const QFontMetrics fmBold(m_fontBold.font(), viewport());
    const QFontMetrics fm(m_font.font(), viewport());
    const int lh = geo.lineHeight();
    for (int i = 0; i < m_model.count(); ++i) {
        CHECKITEM& item = m_model.item(i);
        const bool bHasBox = item.nCommandId != 0;
        const int x = geo.TextX(bHasBox, m_sizeBox.width());
        const int y = geo.RowY(i);
        const int w = (item.bHeading ? fmBold : fm).horizontalAdvance(item.strText);
        item.rcText = QRect(x, y, w, lh);
    }
}

// Uses the room TextX leaves before the text. The height is the full line, so the clickable area
// can be taller than the picture.
QRect CChecklistView::BoxRect(int nRow) const
{
    const QRect& rc = m_model.item(nRow).rcText;
    return QRect(rc.left() - m_sizeBox.width(), rc.top(), m_sizeBox.width(), rc.height());
}

// Relies on the rectangles from the latest UpdateLayout. Headings and blank rows have command 0
// and are never hit.
int CChecklistView::HitTest(QPoint ptClient) const
{
    const QPoint pt = ptClient + GetScrollOffset();
    for (int i = 0; i < m_model.count(); ++i) {
        const CHECKITEM& item = m_model.item(i);
        if (item.nCommandId == 0)
            continue;
        if (item.rcText.contains(pt) || BoxRect(i).contains(pt))
            return i;
    }
    return -1;
}

void CChecklistView::UpdateScrollBars()
{
    const CChecklistGeometry geo = Geometry();
    const int w = viewport()->width();
    const int h = viewport()->height();
    QScrollBar* hbar = horizontalScrollBar();
    QScrollBar* vbar = verticalScrollBar();
    hbar->setRange(0, geo.HorzMax());
    vbar->setRange(0, geo.VertMax());
    // The lower limit of 1 keeps the steps usable when the viewport is under 10 pixels wide.
    hbar->setSingleStep(std::max(1, w / 10));
    hbar->setPageStep(std::max(1, w / 2));
    vbar->setSingleStep(std::max(1, h / 10));
    vbar->setPageStep(std::max(1, (2 * h) / 3));
}

// A positive distance lowers the bar's value: from 100, a dy of 40 gives 60. A bar that is not
// needed is left alone.
void CChecklistView::ScrollBy(int dx, int dy)
{
    const CChecklistGeometry geo = Geometry();
    QScrollBar* hbar = horizontalScrollBar();
    QScrollBar* vbar = verticalScrollBar();
    if (geo.NeedHorzBar())
        hbar->setValue(CChecklistGeometry::ClampedPosition(hbar->value(), dx, geo.HorzMax()));
    if (geo.NeedVertBar())
        vbar->setValue(CChecklistGeometry::ClampedPosition(vbar->value(), dy, geo.VertMax()));
}

void CChecklistView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void CChecklistView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    UpdateLayout();
}

bool CChecklistView::viewportEvent(QEvent* event)
{
    // Scroll bars appearing or going change the viewport's size.
    if (event->type() == QEvent::Resize) {
        UpdateScrollBars();
        UpdateLayout();
    } else if (event->type() == QEvent::Leave && m_nHover >= 0) {
        m_nHover = -1;
        viewport()->update();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CChecklistView::PaintBackground(QPainter& painter)
{
    const QRect client = viewport()->rect();
    if (m_paper.isNull()) {
        painter.fillRect(client, QColor(238, 232, 214));
        return;
    }
    const QPoint offset = GetScrollOffset();
    const int tw = m_paper.width();
    const int th = m_paper.height();
    // Starting at or before the edge lets the paper move with the page: with offset 130 and tiles
    // 100 high, the first tile is drawn at y -30.
    for (int y = -(offset.y() % th); y < client.height(); y += th) {
        for (int x = -(offset.x() % tw); x < client.width(); x += tw)
            painter.drawImage(x, y, m_paper);
    }
}

void CChecklistView::paintEvent(QPaintEvent*)
{
    // Marks, ranges and rectangles must be current before anything is drawn, because the code
    // below reads all three.
    ReloadDoneFlags();
    UpdateScrollBars();
    UpdateLayout();

    QPainter painter(viewport());
    PaintBackground(painter);

    const CChecklistGeometry geo = Geometry();
    const QPoint offset = GetScrollOffset();
    // From here on drawing uses page coordinates; the background came first because it works in
    // viewport coordinates.
    painter.translate(-offset);
    const int lh = geo.lineHeight();

    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    painter.setBrush(Qt::white);
    painter.drawRect(geo.pageRect());

    painter.setPen(QPen(kMarginColour, 1));
    const int xMargin = geo.MarginX();
    painter.drawLine(xMargin, geo.top(), xMargin, geo.bottom() - 2);
    painter.drawLine(xMargin + 3, geo.top(), xMargin + 3, geo.bottom() - 2);

    painter.setPen(QPen(kRuleColour, 1));
    // Each rule lies one pixel above the text of row i - 3. With 48 rows the last is i = 50, since
    // i = 51 would fall on the page's bottom edge.
    for (int i = 3; i <= m_model.count() + 2; ++i) {
        const int y = geo.top() + i * lh;
        painter.drawLine(geo.left() + 1, y, geo.right() - 2, y);
    }

    painter.setFont(m_fontBold.font());
    painter.setPen(kHintColour);
    const int xHint = geo.left() + geo.width() / 2;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter.drawText(QRect(xHint, geo.top() + lh / 2 + 1, geo.width(), lh), flags,
        QStringLiteral("Click on text to edit an item"));
    painter.drawText(QRect(xHint, geo.top() + (3 * lh) / 2 + 1, geo.width(), lh), flags,
        QStringLiteral("Click box to check/uncheck item"));

    for (int i = 0; i < m_model.count(); ++i) {
        const CHECKITEM& item = m_model.item(i);
        if (item.nCommandId != 0) {
            const QImage& box = item.bDone ? m_boxDone : m_boxOpen;
            // Centres the picture in the line: a line of 21 and a box of 15 shift it down by 3.
            painter.drawImage(item.rcText.left() - m_sizeBox.width(),
                item.rcText.top() + (lh - m_sizeBox.height()) / 2, box);
        }
        if (item.strText.isEmpty())
            continue;
        painter.setFont(item.bHeading ? m_fontBold.font() : m_font.font());
        painter.setPen(i == m_nHover ? kHoverColour : QColor(Qt::black));
        painter.drawText(item.rcText.adjusted(0, 0, 1, 0), flags, item.strText);
    }
}

void CChecklistView::keyPressEvent(QKeyEvent* event)
{
    const int w = viewport()->width();
    const int h = viewport()->height();
    switch (event->key()) {
    case Qt::Key_PageUp:
        // Positive distances move towards the start, so Page Up is positive and Page Down
        // negative. A viewport 600 high moves 400 pixels, matching the scroll bar's page step.
        ScrollBy(0, (2 * h) / 3);
        break;
    case Qt::Key_PageDown:
        ScrollBy(0, -(2 * h) / 3);
        break;
    case Qt::Key_Left:
        ScrollBy(w / 10, 0);
        break;
    case Qt::Key_Up:
        ScrollBy(0, h / 10);
        break;
    case Qt::Key_Right:
        ScrollBy(-w / 10, 0);
        break;
    case Qt::Key_Down:
        ScrollBy(0, -h / 10);
        break;
    case Qt::Key_Home:
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        viewport()->update();
        break;
    case Qt::Key_End:
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(Geometry().VertMax());
        viewport()->update();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CChecklistView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const int nRow = HitTest(event->position().toPoint());
    if (nRow >= 0) {
        const CHECKITEM& item = m_model.item(nRow);
        const QPoint pt = event->position().toPoint() + GetScrollOffset();
        // HitTest accepts only text or box, so a hit outside the text must be on the box.
        if (item.rcText.contains(pt)) {
            // The command runs once the click has been handled.
            const int nId = item.nCommandId;
            // The id is captured by value, so the lambda does not depend on the row. With the view
            // as context object, the call is dropped if the view is destroyed first.
            QTimer::singleShot(0, this, [this, nId] { RunPostedCommand(nId); });
        } else {
            StoreDone(item.nCommandId, item.szKey, !item.bDone);
        }
    }
    event->accept();
}

// The signal follows the command and is sent whatever OnCmdMsg returns.
void CChecklistView::RunPostedCommand(int nCommandId)
{
    OnCmdMsg(nCommandId);
    emit commandPosted(nCommandId);
}

void CChecklistView::mouseMoveEvent(QMouseEvent* event)
{
    const int nRow = HitTest(event->position().toPoint());
    viewport()->setCursor(nRow >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Repaints only when the pointer enters another row or leaves one, not on every move.
    if (nRow != m_nHover) {
        m_nHover = nRow;
        viewport()->update();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CChecklistView::leaveEvent(QEvent* event)
{
    // Without this reset the last row would stay in the hover colour after the pointer has gone.
    if (m_nHover >= 0) {
        m_nHover = -1;
        viewport()->update();
    }
    QAbstractScrollArea::leaveEvent(event);
}
