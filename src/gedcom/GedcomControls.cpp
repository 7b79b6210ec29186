/*
 * Splits text into a cleaned value and a log form in one pass over its characters; ShownInLog
 * keeps just the log form.
 */
#include "gedcom/GedcomControls.h"

QString WithoutControls(const QString& text, long& count, QString& shown)
{
    QString out;
    shown.clear();
    count = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        if (!control) {
            out.append(c);
            shown.append(c);
            continue;
        }
        ++count;
        // A NUL gives <00> and DEL <7F>; toUpper changes just the hex digits.
        shown += QStringLiteral("<%1>").arg(static_cast<int>(u), 2, 16, QLatin1Char('0')).toUpper();
        if (u == u'\t' || u == u'\v' || u == u'\f')
            out.append(QLatin1Char(' '));
    }
    return out;
}

QString ShownInLog(const QString& text)
{
    long count = 0;
    QString shown;
    WithoutControls(text, count, shown);
    return shown;
}
