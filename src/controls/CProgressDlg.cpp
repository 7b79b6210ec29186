#include "controls/CProgressDlg.h"

#include "controls/DialogUnits.h"
#include "platform/windowing/WindowPlacement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {
constexpr int kDialogWidth = 144; // dialog units
constexpr int kDialogHeight = 26;
constexpr int kMargin = 7;
const QColor kBarColour(0, 0, 255);
} // namespace

CProgressDlg::CProgressDlg(QWidget* parent)
    : QDialog(parent ? parent : DialogOwner(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Progress"));
    const DialogUnits du(font());
    setFixedSize(du.size(kDialogWidth, kDialogHeight));

    m_stBar = new QFrame(this);
    m_stBar->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_stBar->setLineWidth(1);
    m_stBar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_stBar->setGeometry(
        du.x(kMargin), du.y(kMargin), width() - 2 * du.x(kMargin), height() - 2 * du.y(kMargin));
    m_rcBar = m_stBar->contentsRect().translated(m_stBar->pos());

    // Input to the owner is blocked while the bar is up; without an owner the
    // whole application waits.
    QWidget* owner = parentWidget();
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);

    // Centred on the screen its owner is on.
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    m_bOpen = true;
}

CProgressDlg::~CProgressDlg()
{
    Close();
}

int CProgressDlg::PercentFor(int pos, int range)
{
    if (range <= 0)
        return 100;
    const long long percent = static_cast<long long>(pos) * 100 / range;
    return static_cast<int>(std::clamp<long long>(percent, 0, 100));
}

QString CProgressDlg::FormatPercent(int percent)
{
    return QString::asprintf("%3d%%", percent);
}

int CProgressDlg::FilledWidth(int barWidth, int pos, int range)
{
    if (range <= 0)
        return barWidth;
    const long long filled = static_cast<long long>(barWidth) * pos / range;
    return static_cast<int>(std::clamp<long long>(filled, 0, barWidth));
}

void CProgressDlg::SetRange(int range)
{
    m_nRange = range;
    m_nPos = 0;
    m_nPercent = -1;
    SetPos(0);
}

void CProgressDlg::SetPos(int pos)
{
    const int percent = PercentFor(pos, m_nRange);
    if (percent == m_nPercent)
        return;
    m_nPercent = percent;
    m_nPos = pos;
    if (!m_bOpen)
        return;
    // Let the window system show the dialog (the caller runs no event loop),
    // without handing user input to any window, then paint the bar now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (isVisible())
        repaint(m_rcBar);
}

void CProgressDlg::Close()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    hide();
}

void CProgressDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (m_nPercent < 0)
        return; // nothing set yet
    ++m_nPaints;

    QPainter painter(this);
    const QString text = FormatPercent(m_nPercent);
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text);
    const int textHeight = metrics.height();
    const int x = m_rcBar.left() + (m_rcBar.width() - textWidth) / 2;
    const int y = m_rcBar.top() + (m_rcBar.height() - textHeight) / 2;
    const int filled = FilledWidth(m_rcBar.width(), m_nPos, m_nRange);

    const QRect done(m_rcBar.left(), m_rcBar.top(), filled, m_rcBar.height());
    const QRect rest(m_rcBar.left() + filled, m_rcBar.top(), m_rcBar.width() - filled, m_rcBar.height());
    const QRect textRect(x, y, textWidth, textHeight);

    auto drawPart = [&](const QRect& part, const QColor& fore, const QColor& back) {
        if (part.isEmpty())
            return;
        painter.save();
        painter.setClipRect(part);
        painter.fillRect(part, back);
        painter.setPen(fore);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter.restore();
    };
    drawPart(done, Qt::white, kBarColour);
    drawPart(rest, kBarColour, Qt::white);
}

void CProgressDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CProgressDlg::closeEvent(QCloseEvent* event)
{
    Close();
    event->accept();
}

void CProgressDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_stBar)
        m_rcBar = m_stBar->contentsRect().translated(m_stBar->pos());
}

void CProgressDlg::reject()
{
    // The work cannot be cancelled from here.
}
