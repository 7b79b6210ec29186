#include "gedcom/TableText.h"

#include "util/Cp1252.h"

QString ToTableText(const QString& text, int* changedChars)
{
    // The replacement character stands for bytes the file's encoding does
    // not define; the reader counted and logged them already, so it becomes
    // "?" here without being counted again.  Everything between goes through
    // the one fitting of text for the tables.
    constexpr char16_t kReplacement = 0xFFFD;
    int changed = 0;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype at = text.indexOf(QChar(kReplacement), from);
        if (at < 0)
            at = text.size();
        int n = 0;
        out += FitCp1252(text.mid(from, at - from), &n);
        changed += n;
        if (at < text.size())
            out += u'?';
        from = at + 1;
    }
    if (changedChars)
        *changedChars = changed;
    return out;
}
