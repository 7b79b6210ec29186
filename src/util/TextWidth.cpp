/*
 * Measures text in pixels or, without metrics, in characters, and shortens it to a given width.
 * Both shortening functions cut at the end and measure the whole remainder after each cut, until
 * it fits.
 */
#include "util/TextWidth.h"

#include "util/TextUtil.h"

#include <QPainter>

namespace {

bool isBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// Removes the last character, keeping surrogate pairs whole.
void chopOne(QString& s)
{
    // Half a surrogate pair left at the end would not be a valid character.
    const bool pair = s.size() >= 2 && s.back().isLowSurrogate() && s[s.size() - 2].isHighSurrogate();
    s.chop(pair ? 2 : 1);
}

} // namespace

TextMeasure::TextMeasure(const QPainter* painter)
{
    // An inactive painter has no device to measure on, so widths fall back to character counts.
    // The metrics are held by value: a font set on the painter later does not change them.
    if (painter && painter->isActive())
        m_metrics.emplace(painter->fontMetrics());
}

int TextMeasure::width(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    if (!m_metrics)
        return static_cast<int>(text.size());
    return m_metrics->horizontalAdvance(text);
}

int GetTextWidth(const TextMeasure& measure, const QString& text)
{
    return measure.width(text);
}

QString TruncateToWidth(const TextMeasure& measure, int maxWidth, const QString& text)
{
    QString out = text;
    while (!out.isEmpty() && measure.width(out) > maxWidth)
        chopOne(out);
    return out;
}

QString FitTextToWidth(const TextMeasure& measure, const QString& text, int maxWidth)
{
    QString out = Trim(text);
    if (measure.width(out) <= maxWidth)
        return out;
    for (;;) {
        qsizetype blank = -1;
        // Index 0 is left out, since trimmed text does not start with a blank.
        for (qsizetype i = out.size() - 1; i >= 1; --i) {
            if (isBlank(out[i])) {
                blank = i;
                break;
            }
        }
        if (blank < 0) {
            out = out.left(1);
            if (measure.width(out) <= maxWidth)
                return Trim(out);
            return TruncateToWidth(measure, maxWidth, out);
        }
        // Steps over a run of blanks to the last character of the word before. With character
        // counts and maxWidth 10, "John Henry Smith" finds its blank at 10, wordEnd becomes 9, and
        // "John Henry" fits.
        qsizetype wordEnd = blank;
        while (wordEnd > 0 && isBlank(out[wordEnd]))
            --wordEnd;
        out = out.left(wordEnd + 1);
        if (measure.width(out) <= maxWidth)
            return Trim(out);
    }
}
