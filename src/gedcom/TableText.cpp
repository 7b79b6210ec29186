#include "gedcom/TableText.h"

#include "util/Cp1252.h"

namespace {

// Letters and signs with no decomposition of their own.
const char* Replacement(char32_t cp)
{
    switch (cp) {
    case 0x0141:
        return "L"; // Ł
    case 0x0142:
        return "l"; // ł
    case 0x0110:
        return "D"; // Đ
    case 0x0111:
        return "d"; // đ
    case 0x0131:
        return "i"; // ı
    case 0x0126:
        return "H"; // Ħ
    case 0x0127:
        return "h"; // ħ
    case 0x0166:
        return "T"; // Ŧ
    case 0x0167:
        return "t"; // ŧ
    case 0x0138:
        return "k"; // ĸ
    case 0x0189:
        return "D"; // Ɖ
    case 0x0256:
        return "d"; // ɖ
    case 0x01B5:
        return "Z"; // Ƶ
    case 0x01B6:
        return "z"; // ƶ
    case 0x0180:
        return "b"; // ƀ
    case 0x0197:
        return "I"; // Ɨ
    case 0x0268:
        return "i"; // ɨ
    case 0x02B9:
        return "'"; // modifier prime
    case 0x02BA:
        return "\""; // modifier double prime
    case 0x02BB:
        return "'"; // modifier turned comma
    case 0x02BC:
        return "'"; // modifier apostrophe
    case 0x2032:
        return "'"; // prime
    case 0x2033:
        return "\""; // double prime
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2015:
    case 0x2212:
        return "-";
    case 0x266D:
        return "b"; // flat
    case 0x266F:
        return "#"; // sharp
    case 0x2117:
        return "(P)";
    default:
        return nullptr;
    }
}

bool IsMark(char32_t cp)
{
    const QChar::Category cat = QChar::category(cp);
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining
        || cat == QChar::Mark_Enclosing;
}

} // namespace

QString ToTableText(const QString& text, int* changedChars)
{
    int changed = 0;
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(composed.size());
    for (qsizetype i = 0; i < composed.size(); ++i) {
        const QChar c = composed[i];
        if (!c.isSurrogate() && IsCp1252(c)) {
            out.append(c);
            continue;
        }
        if (c.unicode() == 0xFFFD) {
            // What the file's bytes did not give as a character; the reader
            // counted and logged it already.
            out.append(QLatin1Char('?'));
            continue;
        }
        ++changed;
        char32_t cp = c.unicode();
        if (c.isHighSurrogate() && i + 1 < composed.size() && composed[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, composed[i + 1]);
            ++i;
        }
        if (const char* r = Replacement(cp)) {
            out += QLatin1String(r);
            continue;
        }
        if (IsMark(cp))
            continue;
        const QString decomposed = QString::fromUcs4(&cp, 1).normalized(QString::NormalizationForm_KD);
        QString kept;
        for (const QChar d : decomposed) {
            if (IsMark(d.unicode()))
                continue;
            if (!d.isSurrogate() && IsCp1252(d))
                kept.append(d);
            else if (const char* r2 = Replacement(d.unicode()))
                kept += QLatin1String(r2);
            else {
                kept.clear();
                break;
            }
        }
        out += kept.isEmpty() ? QStringLiteral("?") : kept;
    }
    if (changedChars)
        *changedChars = changed;
    return out;
}
