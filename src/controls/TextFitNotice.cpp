#include "controls/TextFitNotice.h"

#include "util/Cp1252.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// How long the line stays after the last report.
constexpr int kShowMs = 10000;

constexpr char kNoticeName[] = "kinfoldTextFitNotice";

// The window's notice: a line in the style of a tooltip that shows beside
// the field last reported, never takes the focus or the keys, and keeps the
// window's tally.  It is a child of the window, so it goes with it.
class CTextFitNoticeLine : public QLabel {
public:
    explicit CTextFitNoticeLine(QWidget* window)
        : QLabel(window,
            Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                | Qt::WindowTransparentForInput)
    {
        setObjectName(QString::fromLatin1(kNoticeName));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(3);
        setWordWrap(true);
        m_hide.setSingleShot(true);
        m_hide.setInterval(kShowMs);
        QObject::connect(&m_hide, &QTimer::timeout, this, &QWidget::hide);
        window->installEventFilter(this);
    }

    CTextFitTally& tally() { return m_tally; }

    void ShowAt(QWidget* field)
    {
        setText(m_tally.Text());
        if (!field->isVisible())
            return; // nothing on the screen to stand beside
        const int width = std::max(field->width(), 240);
        setFixedWidth(width);
        adjustSize();
        // Under a line entry; over the bottom edge of a tall field (a note),
        // or where the window ends below the field, so that the line covers
        // neither the window's buttons nor what is typed at the top.
        const QWidget* window = field->window();
        const int windowBottom = window->mapToGlobal(QPoint(0, window->height())).y();
        QPoint at = field->mapToGlobal(QPoint(0, field->height() + 2));
        if (field->height() >= 4 * height() || at.y() + height() > windowBottom)
            at = field->mapToGlobal(QPoint(0, std::max(0, field->height() - height())));
        move(at);
        show();
        m_hide.start();
    }

protected:
    // The line stands at the field on the screen: it goes when its window
    // is hidden, moved or resized, so it never floats over another window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            hide();
            break;
        default:
            break;
        }
        return QLabel::eventFilter(watched, event);
    }

private:
    CTextFitTally m_tally;
    QTimer m_hide;
};

CTextFitNoticeLine* findLine(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    const QWidget* window = widget->window();
    return window->findChild<CTextFitNoticeLine*>(
        QString::fromLatin1(kNoticeName), Qt::FindDirectChildrenOnly);
}

CTextFitNoticeLine* lineFor(QWidget* field)
{
    if (CTextFitNoticeLine* line = findLine(field))
        return line;
    return new CTextFitNoticeLine(field->window());
}

void show(QWidget* field, CTextFitNoticeLine* line)
{
    // Shown from the event loop: the report comes from inside the entry's
    // own key or paste handling, which the new window must not disturb.
    QPointer<QWidget> target(field);
    QPointer<CTextFitNoticeLine> notice(line);
    QTimer::singleShot(0, line, [target, notice] {
        if (target && notice)
            notice->ShowAt(target);
    });
}

} // namespace

QString CTextFitTally::Text() const
{
    QStringList lines;
    if (m_nChanged > 0)
        lines << TextFitNotice::Message(m_nChanged);
    if (m_nCuts > 0)
        lines << TextFitNotice::CutMessage(m_nLastMaxLen);
    return lines.join(QLatin1Char('\n'));
}

void TextFitNotice::Report(QWidget* field, int changed)
{
    if (!field || changed <= 0)
        return;
    CTextFitNoticeLine* line = lineFor(field);
    line->tally().AddChanged(changed);
    line->setText(line->tally().Text());
    show(field, line);
}

void TextFitNotice::ReportCut(QWidget* field, int maxLen)
{
    if (!field)
        return;
    CTextFitNoticeLine* line = lineFor(field);
    line->tally().AddCut(maxLen);
    line->setText(line->tally().Text());
    show(field, line);
}

QString TextFitNotice::Text(const QWidget* widget)
{
    const CTextFitNoticeLine* line = findLine(widget);
    return line ? line->text() : QString();
}

QWidget* TextFitNotice::NoticeWidget(const QWidget* widget)
{
    return findLine(widget);
}

QString TextFitNotice::Message(int changed)
{
    return Cp1252ChangedMessage(changed, QStringLiteral("the text you typed or pasted"));
}

QString TextFitNotice::CutMessage(int maxLen)
{
    return QStringLiteral("Text past the length of the field (at most %1 characters) was left out of what "
                          "you typed or pasted.")
        .arg(maxLen);
}
