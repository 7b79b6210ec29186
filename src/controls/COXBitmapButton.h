#pragma once
// A push button with a picture above (or beside) its text.
//
// Its caption holds the button text and, after a line break, the tooltip:
// "&Add family\nAdd a family to your address book".  The picture is one of
// the program's button bitmaps, or any image, with one colour made
// transparent (light grey unless told otherwise).  The horizontal alignment
// places the picture: centred puts it above the text, left or right beside
// it on that side; the vertical alignment places the whole content.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QString>

class COXBitmapButton : public QPushButton {
    Q_OBJECT
public:
    explicit COXBitmapButton(QWidget* parent = nullptr);
    COXBitmapButton(const QString& caption, QWidget* parent);

    // Sets the text (first line) and the tooltip (second line).
    void SetCaption(const QString& caption);
    QString GetTooltipText() const { return m_strTip; }

    // The picture of one of the program's button bitmaps; false (no picture)
    // for an unknown identifier.
    bool LoadBitmap(int bitmapId, const QColor& transparent = QColor(192, 192, 192));
    // Any picture; pixels of the transparent colour are left out.
    void SetImage(const QImage& image, const QColor& transparent = QColor(192, 192, 192));
    const QPixmap& image() const { return m_image; }
    int bitmapId() const { return m_nBitmapId; }

    void SetHorizontalAlignment(Qt::Alignment alignment);
    void SetVerticalAlignment(Qt::Alignment alignment);
    Qt::Alignment horizontalAlignment() const { return m_hAlign; }
    Qt::Alignment verticalAlignment() const { return m_vAlign; }
    // Whether the second line of the caption shows as tooltip.
    void SetToolTip(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The picture's and the text's rectangles for the current size (tests
    // and painting).
    QRect imageRect() const;
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize ContentSize() const;
    QSize TextSize() const;
    QRect ContentRect() const;
    // The left edge of a block of the width centred on the button inside
    // its margins.
    int CentredLeft(int width) const;
    void ApplyToolTip();

    QPixmap m_image;
    int m_nBitmapId = 0;
    QString m_strTip;
    bool m_bToolTip = true;
    Qt::Alignment m_hAlign = Qt::AlignHCenter;
    Qt::Alignment m_vAlign = Qt::AlignTop;
};

// Makes every pixel of the colour see-through.
QImage MaskColor(const QImage& image, const QColor& transparent);
