/*
 * Checks a PDF by following its own offsets: the last startxref gives the table's position, and
 * each in-use entry must lead to the header of the object it lists. One cursor runs through the
 * table, so its numbers have to be read in file order.
 */
#include "platform/printer/PdfCheck.h"

#include <QList>

namespace {

// The decimal number at pos (after blanks); -1 when there is none.
qint64 NumberAt(const QByteArray& pdf, qsizetype& pos)
{
    while (pos < pdf.size() && (pdf[pos] == ' ' || pdf[pos] == '\r' || pdf[pos] == '\n'))
        ++pos;
    const qsizetype start = pos;
    qint64 value = 0;
    // At most eighteen digits keep the value below 10^18, which a qint64 holds without overflow.
    while (pos < pdf.size() && pdf[pos] >= '0' && pdf[pos] <= '9' && pos - start < 18)
        value = value * 10 + (pdf[pos++] - '0');
    return pos == start ? -1 : value;
}

} // namespace

bool IsWholePdf(const QByteArray& pdf)
{
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype mark = pdf.lastIndexOf("startxref");
    if (mark < 0)
        return false;
    qsizetype pos = mark + 9;
    const qint64 xref = NumberAt(pdf, pos);
    if (xref < 0 || xref >= pdf.size() || !pdf.mid(xref, 4).startsWith("xref"))
        return false;
    pos = xref + 4;
    // Subsections: first object number, count, then one 20-byte entry each.
    while (true) {
        // Read on a copy: at the word "trailer" there is no number, which ends the table with pos
        // still just past the last entry.
        qsizetype at = pos;
        const qint64 first = NumberAt(pdf, at);
        if (first < 0)
            break;
        const qint64 count = NumberAt(pdf, at);
        if (count < 0)
            return false;
        pos = at;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 offset = NumberAt(pdf, pos);
            const qint64 generation = NumberAt(pdf, pos);
            while (pos < pdf.size() && pdf[pos] == ' ')
                ++pos;
            if (offset < 0 || generation < 0 || pos >= pdf.size())
                return false;
            const char kind = pdf[pos++];
            if (kind != 'n')
                continue;
            // In a subsection "0 3", a third entry "0000000123 00000 n" asks for "2 0 obj" at byte
            // 123.
            const QByteArray head
                = QByteArray::number(first + i) + ' ' + QByteArray::number(generation) + " obj";
            if (offset >= pdf.size() || pdf.mid(offset, head.size()) != head)
                return false;
        }
    }
    return pdf.indexOf("trailer", pos) >= 0;
}
