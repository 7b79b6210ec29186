#pragma once
// Text widths measured on a device, for fitting texts into columns.

#include <QFontMetrics>
#include <QString>

#include <optional>

class QPainter;

// What widths are measured on: the font metrics of a device, or nothing, in
// which case a width is the number of characters.  Converts implicitly from
// a QFontMetrics (QFontMetrics(font, device) measures on that device), from a
// QPainter (its font on its device) and from nullptr.
class TextMeasure {
public:
    TextMeasure(std::nullptr_t) { }
    TextMeasure(const QFontMetrics& metrics)
        : m_metrics(metrics)
    {
    }
    TextMeasure(const QPainter* painter);
    TextMeasure(const QPainter& painter)
        : TextMeasure(&painter)
    {
    }

    // 0 for the empty text; the character count without metrics; else pixels.
    int width(const QString& text) const;

private:
    std::optional<QFontMetrics> m_metrics;
};

int GetTextWidth(const TextMeasure& measure, const QString& text);

// text with characters removed at its end until it is at most maxWidth wide
// or empty.
QString TruncateToWidth(const TextMeasure& measure, int maxWidth, const QString& text);

// The trimmed text with whole words dropped from its end until it fits
// maxWidth; a text whose first word alone is too wide keeps that word's first
// character, cut further if even that is too wide.
QString FitTextToWidth(const TextMeasure& measure, const QString& text, int maxWidth);
