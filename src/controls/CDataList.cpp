#include "controls/CDataList.h"

#include "controls/DataListScrollBar.h"
#include "util/Cp1252.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr int kDefaultTrackMs = 40;
constexpr int kScrollRange = 100;
} // namespace

CDataList::CDataList(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    m_scrollBar = new DataListScrollBar(this);
    setVerticalScrollBar(m_scrollBar); // the scroll area owns it
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollBar->setRange(0, kScrollRange);
    m_scrollBar->setPageStep(10);
    m_scrollBar->setSingleStep(1);
    // The list moves when the thumb is let go, not while it is dragged.
    m_scrollBar->setTracking(false);
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, &CDataList::OnScrollAction);
    connect(m_scrollBar, &QScrollBar::sliderReleased, this, &CDataList::OnThumbReleased);
    connect(m_scrollBar, &DataListScrollBar::scrollEnded, this, &CDataList::OnEndScroll);

    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    m_trackTimer = new QTimer(this);
    m_trackTimer->setInterval(kDefaultTrackMs);
    connect(m_trackTimer, &QTimer::timeout, this, &CDataList::OnTrackPass);

    m_pager.SetCellReader([this](QString& text, int column) { GetCellText(text, column); });
    m_pager.SetSearchKey([this](const QString& typed) { return SearchKey(typed); });
    m_pFont = font();
}

CDataList::~CDataList() = default;

void CDataList::Create(QWidget* parent, const QRect& rect, int id)
{
    setParent(parent);
    m_nControlId = id;
    m_pFont = font();
    setGeometry(rect);
    show();
}

void CDataList::setAutoScrollInterval(int ms)
{
    m_trackTimer->setInterval(std::max(1, ms));
}

void CDataList::Setup() { }

void CDataList::GetCellText(QString& /*text*/, int /*column*/) { }

CDataListPager& CDataList::Pager()
{
    // Subclasses bind and re-bind m_pTable themselves; the pager always
    // works on the table bound last.
    m_pager.SetTable(m_pTable);
    return m_pager;
}

void CDataList::AddColumn(const QString& title, int width, int alignment)
{
    ++m_nColumns;
    m_apszTitle.push_back(title);
    m_anWidth.push_back(width);
    m_anAlign.push_back(alignment);
    m_anLeft.push_back(m_anLeft.back());
    m_pager.AddColumn();
}

void CDataList::UpdateBounds()
{
    Pager().UpdateBounds();
}

long CDataList::GetSelectedRecNo() const
{
    return m_pager.GetSelectedRecNo();
}

long CDataList::recNoAt(int row) const
{
    return m_pager.recNoAt(row);
}

QString CDataList::cellText(int row, int column) const
{
    return m_pager.cellText(row, column);
}

int CDataList::columnLeft(int column) const
{
    if (column < 1 || column >= static_cast<int>(m_anLeft.size()))
        return 0;
    return m_anLeft[static_cast<std::size_t>(column)];
}

int CDataList::scrollPos() const
{
    return m_scrollBar->value();
}

QString CDataList::SearchKey(const QString& typed) const
{
    return typed;
}

long CDataList::Position(long where)
{
    return Pager().Position(where);
}

long CDataList::Skip(int count)
{
    return Pager().Skip(count);
}

void CDataList::FillPage(long where, int skip)
{
    Pager().FillPage(where, skip);
}

void CDataList::UpdateScrollBar()
{
    const int pos = Pager().ScrollPosition(kScrollRange);
    if (pos >= 0)
        m_scrollBar->setValue(pos);
}

void CDataList::NotifySelChanging()
{
    if (!isEmpty())
        emit notified(m_nControlId, DLN_SELCHANGING);
}

void CDataList::NotifySelChange()
{
    if (!isEmpty())
        emit notified(m_nControlId, DLN_SELCHANGE);
}

bool CDataList::BeginStep()
{
    // Nothing moves in an empty table; otherwise the owner hears of the
    // change to come, and any navigation ends the incremental search.
    if (isEmpty())
        return false;
    NotifySelChanging();
    m_pager.ClearSearch();
    return true;
}

void CDataList::Home()
{
    if (!BeginStep())
        return;
    Pager().Home();
    RepaintAll();
}

void CDataList::End()
{
    if (!BeginStep())
        return;
    Pager().End();
    RepaintAll();
}

void CDataList::PageUp()
{
    if (!BeginStep())
        return;
    if (Pager().PageUp())
        RepaintAll();
}

void CDataList::PageDown()
{
    if (!BeginStep())
        return;
    if (Pager().PageDown())
        RepaintAll();
}

void CDataList::LineUp()
{
    if (!BeginStep())
        return;
    switch (Pager().LineUp()) {
    case CDataListPager::Moved::Row:
        RepaintRows(currentRow(), currentRow() + 1);
        if (m_nSearchCol > 0)
            RepaintHeader();
        break;
    case CDataListPager::Moved::Page:
        RepaintAll();
        break;
    case CDataListPager::Moved::Nothing:
        break;
    }
}

void CDataList::LineDown()
{
    if (!BeginStep())
        return;
    switch (Pager().LineDown()) {
    case CDataListPager::Moved::Row:
        RepaintRows(currentRow() - 1, currentRow());
        if (m_nSearchCol > 0)
            RepaintHeader();
        break;
    case CDataListPager::Moved::Page:
        RepaintAll();
        break;
    case CDataListPager::Moved::Nothing:
        break;
    }
}

void CDataList::ScrollDownRow()
{
    if (Pager().ScrollDownRow())
        RepaintAll();
}

void CDataList::ScrollUpRow()
{
    if (Pager().ScrollUpRow())
        RepaintAll();
}

void CDataList::Refresh(long recNo)
{
    Pager().Refresh(recNo);
    RepaintAll();
    UpdateScrollBar();
}

void CDataList::SelectRecord(long recNo)
{
    Pager().SelectRecord(recNo);
    RepaintAll();
    UpdateScrollBar();
}

void CDataList::DeleteSelected()
{
    if (!Pager().DeleteSelected())
        return;
    RepaintAll();
    UpdateScrollBar();
}

void CDataList::Layout()
{
    // The record at the top and the selected one stay where they are when
    // the size or the font changes, so the owner's view of the selection
    // stays right.
    const long keepTop = recNoAt(1);
    const long keepSelected = recNoAt(currentRow());
    m_pFont = font();
    const QFontMetrics fm(m_pFont);
    m_nClientWidth = viewport()->width();
    m_nRowHeight = fm.height() + 1;
    const int bands = viewport()->height() / m_nRowHeight;
    m_nRowsBottom = bands * m_nRowHeight;
    if (m_nColumns > 0) {
        m_nHeaderHeight = m_nRowHeight;
        m_pager.SetRows(bands - 1);
    } else {
        m_nHeaderHeight = 0;
        m_pager.SetRows(bands);
    }

    const int charWidth = fm.averageCharWidth();
    m_anLeft.assign(static_cast<std::size_t>(m_nColumns) + 2, 0);
    int fillColumn = 0;
    for (int c = 1; c <= m_nColumns; ++c) {
        const int width = m_anWidth[static_cast<std::size_t>(c)];
        if (width == -1)
            fillColumn = c;
        m_anLeft[static_cast<std::size_t>(c) + 1]
            = m_anLeft[static_cast<std::size_t>(c)] + (width == -1 ? 0 : width * charWidth);
    }
    if (fillColumn > 0) {
        const int rest = m_nClientWidth - m_anLeft[static_cast<std::size_t>(m_nColumns) + 1];
        for (int c = fillColumn + 1; c <= m_nColumns + 1; ++c)
            m_anLeft[static_cast<std::size_t>(c)] += rest;
    }
    if (rows() < 1)
        return; // no row to show anything in
    if (keepSelected == 0 || isEmpty()) {
        // Nothing was selected yet: the first record, and the owner hears
        // the whole step.
        Home();
        UpdateScrollBar();
        NotifySelChange();
        return;
    }
    if (!Pager().Restore(keepTop, keepSelected)) {
        // The record is gone: the owner hears of the new selection.
        NotifySelChanging();
        NotifySelChange();
    }
    RepaintAll();
    UpdateScrollBar();
}

QRect CDataList::rowRect(int row) const
{
    const int top = m_nColumns > 0 ? row * m_nRowHeight : (row - 1) * m_nRowHeight;
    const int height = m_nRowHeight - 1 + (m_bRowLines ? 0 : 1);
    return QRect(0, top, m_nClientWidth, height);
}

void CDataList::RepaintRows(int a, int b)
{
    QRegion region;
    for (int row : { a, b })
        if (row >= 1 && row <= rows())
            region += rowRect(row).adjusted(0, 0, 0, 1);
    viewport()->update(region);
}

void CDataList::RepaintHeader()
{
    viewport()->update(QRect(0, 0, m_nClientWidth, m_nHeaderHeight));
}

void CDataList::RepaintAll()
{
    viewport()->update();
}

void CDataList::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    Draw(painter, event->rect());
}

void CDataList::Draw(QPainter& painter, const QRect& /*region*/)
{
    painter.setFont(m_pFont);
    const QPalette pal = palette();
    // The area outside the header and the rows is cleared.
    painter.fillRect(viewport()->rect(), pal.color(QPalette::Base));
    if (m_nColumns > 0)
        DrawHeader(painter);
    for (int row = 1; row <= rows(); ++row)
        DrawRow(painter, row);
    if (m_nColumns > 0) {
        const int bottom = viewport()->height();
        for (int c = 1; c <= m_nColumns; ++c) {
            const int left = columnLeft(c);
            const int right = columnLeft(c + 1);
            painter.setPen(Qt::black);
            painter.drawLine(left + 1, m_nHeaderHeight, left + 1, bottom);
            painter.drawLine(right - 1, m_nHeaderHeight, right - 1, bottom);
            painter.setPen(Qt::white);
            painter.drawLine(right, m_nHeaderHeight, right, bottom);
        }
    }
    if (m_bRowLines) {
        painter.setPen(pal.color(QPalette::Text));
        for (int row = 1; row <= rows(); ++row) {
            const int y = rowRect(row).top() + m_nRowHeight - 1;
            painter.drawLine(0, y, m_nClientWidth, y);
        }
    }
}

void CDataList::DrawHeader(QPainter& painter)
{
    const QPalette pal = palette();
    painter.fillRect(QRect(0, 0, m_nClientWidth, m_nRowHeight), pal.color(QPalette::Button));
    for (int c = 1; c <= m_nColumns; ++c) {
        const int left = columnLeft(c);
        const int right = columnLeft(c + 1);
        const QRect cell(QPoint(left + 1, 0), QPoint(right - 2, m_nRowHeight - 1));
        if (m_nSearchCol == 0) {
            painter.setPen(Qt::white);
            painter.drawLine(cell.left(), 1, cell.right(), 1);
            painter.drawLine(cell.left(), 1, cell.left(), cell.bottom());
            painter.setPen(Qt::black);
            painter.drawLine(cell.right(), 1, cell.right(), cell.bottom());
            painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        }
        painter.save();
        painter.setClipRect(cell);
        painter.setPen(pal.color(QPalette::ButtonText));
        if (c == m_nSearchCol) {
            painter.drawText(QRect(left + 2, 0, std::max(0, right - left - 2), m_nRowHeight),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, searchText() + QLatin1Char('|'));
        } else {
            painter.drawText(
                cell, Qt::AlignCenter | Qt::TextSingleLine, m_apszTitle[static_cast<std::size_t>(c)]);
        }
        painter.restore();
    }
}

void CDataList::DrawRow(QPainter& painter, int row)
{
    const QPalette pal = palette();
    QColor fore = pal.color(QPalette::Text);
    QColor back = pal.color(QPalette::Base);
    // Only a row that holds a record shows as selected: an empty list has
    // no selection to show.
    if (row == currentRow() && recNoAt(row) != 0) {
        if (hasFocus()) {
            fore = pal.color(QPalette::HighlightedText);
            back = pal.color(QPalette::Highlight);
        } else {
            fore = pal.color(QPalette::ButtonText);
            back = pal.color(QPalette::Button);
        }
    }
    const QRect band = rowRect(row);
    if (m_nColumns == 0) {
        painter.fillRect(band, back);
        return;
    }
    for (int c = 1; c <= m_nColumns; ++c) {
        const int left = columnLeft(c) + 2;
        const int right = columnLeft(c + 1) - 1;
        if (right <= left)
            continue;
        const QRect cell(left, band.top(), right - left, band.height());
        painter.fillRect(cell, back);
        const QString text = cellText(row, c);
        if (text.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(cell);
        painter.setPen(fore);
        const int align = m_anAlign[static_cast<std::size_t>(c)];
        if (align == DL_RIGHT)
            painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, text);
        else if (align == DL_CENTER)
            painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, text);
        else
            painter.drawText(
                cell.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter.restore();
    }
}

void CDataList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Layout();
}

void CDataList::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Layout();
}

bool CDataList::IsNavigationKey(int key) const
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

void CDataList::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageUp:
        PageUp();
        break;
    case Qt::Key_PageDown:
        PageDown();
        break;
    case Qt::Key_End:
        End();
        break;
    case Qt::Key_Home:
        Home();
        break;
    case Qt::Key_Up:
        LineUp();
        break;
    case Qt::Key_Down:
        LineDown();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        break;
    default:
        if (m_nSearchCol > 0
            && HandleSearchChar(event->key() == Qt::Key_Backspace ? QStringLiteral("\b") : event->text())) {
            event->accept();
            return;
        }
        event->ignore(); // Tab, Enter, Escape and the rest keep their dialog meaning
        return;
    }
    UpdateScrollBar();
    event->accept();
}

void CDataList::keyReleaseEvent(QKeyEvent* event)
{
    if (IsNavigationKey(event->key()) && !event->isAutoRepeat()) {
        NotifySelChange();
        event->accept();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

bool CDataList::HandleSearchChar(const QString& text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text[0];
    const bool backspace = c == QLatin1Char('\b');
    char byte = 0;
    // Characters 32 to 255 search, except DEL: here the Delete key types it.
    constexpr unsigned char kDel = 127;
    if (!backspace
        && (!Cp1252Byte(c, &byte) || static_cast<unsigned char>(byte) < 32
            || static_cast<unsigned char>(byte) == kDel))
        return false;

    NotifySelChanging();
    if (backspace) {
        Pager().ShortenSearch();
    } else {
        // Folded as the NAME tags fold their keys (a to z only), so that
        // "mü" finds the key "MüLLER".
        Pager().ExtendSearch(KeyUpper(QString(c)));
    }
    NotifySelChange();
    RepaintAll();
    UpdateScrollBar();
    return true;
}

void CDataList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    event->accept();
    setFocus(Qt::MouseFocusReason);
    NotifySelChanging();
    m_bTracking = true;
    m_trackPoint = event->position().toPoint();
    OnTrackPass();
    m_trackTimer->start();
}

void CDataList::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bTracking) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    m_trackPoint = event->position().toPoint();
    // Over the rows the selection follows at once; outside them the timer
    // scrolls one record per step.
    if (m_trackPoint.y() >= m_nHeaderHeight && m_trackPoint.y() < m_nRowsBottom)
        OnTrackPass();
}

void CDataList::OnTrackPass()
{
    if (!m_bTracking)
        return;
    const int y = m_trackPoint.y();
    if (y < m_nHeaderHeight) {
        ScrollUpRow();
        UpdateScrollBar();
    } else if (y >= m_nRowsBottom) {
        if (recNoAt(rows()) != 0) {
            ScrollDownRow();
            UpdateScrollBar();
        }
    } else {
        const int row = y / m_nRowHeight + (m_nColumns > 0 ? 0 : 1);
        const int old = currentRow();
        if (m_pager.SelectRow(row)) {
            RepaintRows(old, row);
            UpdateScrollBar();
        }
    }
}

void CDataList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bTracking) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    m_trackTimer->stop();
    m_bTracking = false;
    m_pager.ClearSearch();
    if (m_nSearchCol > 0)
        RepaintHeader();
    NotifySelChange();
}

void CDataList::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the page a few records per notch, as lists do on the
    // desktop; the selection keeps its row, so the owner hears of it.
    event->accept();
    if (isEmpty() || m_bTracking)
        return;
    m_nWheelDelta += event->angleDelta().y();
    const int notches = m_nWheelDelta / QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0)
        return;
    m_nWheelDelta -= notches * QWheelEvent::DefaultDeltasPerStep;
    const int lines = std::abs(notches) * std::max(1, QApplication::wheelScrollLines());
    if (!BeginStep())
        return;
    for (int i = 0; i < lines; ++i) {
        if (notches > 0)
            ScrollUpRow();
        else if (recNoAt(rows()) != 0)
            ScrollDownRow();
    }
    ClearSearchAfterScroll();
    NotifySelChange();
}

void CDataList::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    if (!isEmpty())
        emit notified(m_nControlId, DLN_DBLCLK);
}

void CDataList::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    RepaintAll();
}

void CDataList::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    RepaintAll();
}

void CDataList::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // The page moves through the navigation steps, never by pixels.
}

void CDataList::ClearSearchAfterScroll()
{
    if (m_nSearchCol > 0) {
        m_pager.ClearSearch();
        RepaintHeader();
    }
    UpdateScrollBar();
}

void CDataList::OnScrollAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        LineUp();
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        LineDown();
        break;
    case QAbstractSlider::SliderPageStepSub:
        PageUp();
        break;
    case QAbstractSlider::SliderPageStepAdd:
        PageDown();
        break;
    default:
        // Top, bottom, dragging and the wheel move nothing: the bar keeps
        // showing the selection.
        m_scrollBar->setSliderPosition(m_scrollBar->value());
        return;
    }
    ClearSearchAfterScroll();
    // The bar shows where the selection is, not where the step would put it.
    m_scrollBar->setSliderPosition(m_scrollBar->value());
}

void CDataList::OnThumbReleased()
{
    const int p = m_scrollBar->sliderPosition();
    NotifySelChanging();
    Pager().MoveTo(-p);
    RepaintAll();
    ClearSearchAfterScroll();
    m_scrollBar->setSliderPosition(m_scrollBar->value());
}

void CDataList::OnEndScroll()
{
    NotifySelChange();
}
