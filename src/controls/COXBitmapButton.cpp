#include "controls/COXBitmapButton.h"

#include "controls/ButtonBitmaps.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

constexpr int kMargin = 4; // between the frame and the content
constexpr int kGap = 3; // between the picture and the text

} // namespace

QImage MaskColor(const QImage& image, const QColor& transparent)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = transparent.rgb() & 0x00FFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return out;
}

COXBitmapButton::COXBitmapButton(QWidget* parent)
    : QPushButton(parent)
{
}

COXBitmapButton::COXBitmapButton(const QString& caption, QWidget* parent)
    : QPushButton(parent)
{
    SetCaption(caption);
}

void COXBitmapButton::SetCaption(const QString& caption)
{
    const qsizetype nl = caption.indexOf(QLatin1Char('\n'));
    setText(nl < 0 ? caption : caption.left(nl));
    m_strTip = nl < 0 ? QString() : caption.mid(nl + 1);
    ApplyToolTip();
    updateGeometry();
    update();
}

bool COXBitmapButton::LoadBitmap(int bitmapId, const QColor& transparent)
{
    const QImage picture = ButtonBitmap(bitmapId);
    m_nBitmapId = picture.isNull() ? 0 : bitmapId;
    SetImage(picture, transparent);
    return !picture.isNull();
}

void COXBitmapButton::SetImage(const QImage& image, const QColor& transparent)
{
    m_image = image.isNull() ? QPixmap() : QPixmap::fromImage(MaskColor(image, transparent));
    updateGeometry();
    update();
}

void COXBitmapButton::SetHorizontalAlignment(Qt::Alignment alignment)
{
    m_hAlign = alignment & Qt::AlignHorizontal_Mask;
    updateGeometry();
    update();
}

void COXBitmapButton::SetVerticalAlignment(Qt::Alignment alignment)
{
    m_vAlign = alignment & Qt::AlignVertical_Mask;
    update();
}

void COXBitmapButton::SetToolTip(bool on)
{
    m_bToolTip = on;
    ApplyToolTip();
}

void COXBitmapButton::ApplyToolTip()
{
    setToolTip(m_bToolTip ? m_strTip : QString());
}

QSize COXBitmapButton::TextSize() const
{
    const QFontMetrics fm(font());
    return text().isEmpty() ? QSize(0, 0)
                            : QSize(fm.horizontalAdvance(text(), Qt::TextShowMnemonic) + 2, fm.height());
}

QSize COXBitmapButton::ContentSize() const
{
    const QSize t = TextSize();
    const QSize i = m_image.isNull() ? QSize(0, 0) : m_image.deviceIndependentSize().toSize();
    const int gap = (t.isEmpty() || i.isEmpty()) ? 0 : kGap;
    if (m_hAlign & Qt::AlignHCenter)
        return QSize(std::max(t.width(), i.width()), t.height() + gap + i.height());
    return QSize(t.width() + gap + i.width(), std::max(t.height(), i.height()));
}

QSize COXBitmapButton::sizeHint() const
{
    const QSize content = ContentSize();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize framed = style()->sizeFromContents(QStyle::CT_PushButton, &option,
        QSize(content.width() + 2 * kMargin, content.height() + 2 * kMargin), this);
    return framed.expandedTo(QSize(24, 24));
}

QRect COXBitmapButton::ContentRect() const
{
    const QSize content = ContentSize();
    const QRect inner = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    int y = inner.top();
    if (m_vAlign & Qt::AlignVCenter)
        y = inner.top() + (inner.height() - content.height()) / 2;
    else if (m_vAlign & Qt::AlignBottom)
        y = inner.bottom() + 1 - content.height();
    const int x = inner.left() + (inner.width() - content.width()) / 2;
    return QRect(QPoint(x, std::max(inner.top(), y)), content);
}

int COXBitmapButton::CentredLeft(int width) const
{
    const QRect inner = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    return inner.left() + (inner.width() - width) / 2;
}

QRect COXBitmapButton::imageRect() const
{
    if (m_image.isNull())
        return QRect();
    const QRect content = ContentRect();
    const QSize i = m_image.deviceIndependentSize().toSize();
    // A picture above the text is centred on the button itself: the block
    // of picture and text may be wider than the button, and centring the
    // picture inside that block would round twice.
    if (m_hAlign & Qt::AlignHCenter)
        return QRect(QPoint(CentredLeft(i.width()), content.top()), i);
    const int y = content.top() + (content.height() - i.height()) / 2;
    if (m_hAlign & Qt::AlignRight)
        return QRect(QPoint(content.right() + 1 - i.width(), y), i);
    return QRect(QPoint(content.left(), y), i);
}

QRect COXBitmapButton::textRect() const
{
    const QSize t = TextSize();
    if (t.isEmpty())
        return QRect();
    const QRect content = ContentRect();
    const QRect picture = imageRect();
    if (m_hAlign & Qt::AlignHCenter) {
        const int top = picture.isNull() ? content.top() : picture.bottom() + 1 + kGap;
        return QRect(QPoint(CentredLeft(t.width()), top), t);
    }
    const int y = content.top() + (content.height() - t.height()) / 2;
    if (m_hAlign & Qt::AlignRight)
        return QRect(QPoint(content.left(), y), t);
    const int left = picture.isNull() ? content.left() : picture.right() + 1 + kGap;
    return QRect(QPoint(left, y), t);
}

void COXBitmapButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    if (!m_image.isNull()) {
        const QPixmap shown
            = isEnabled() ? m_image : style()->generatedIconPixmap(QIcon::Disabled, m_image, &option);
        painter.drawPixmap(imageRect(), shown);
    }
    if (!text().isEmpty())
        style()->drawItemText(&painter, textRect(), Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
            isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
