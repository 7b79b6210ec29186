#include "print/ChooseFontSpec.h"

#include <QFontDialog>
#include <QFontInfo>
#include <QPaintDevice>

namespace {

std::optional<std::optional<QFont>>& NextChoice()
{
    static std::optional<std::optional<QFont>> choice;
    return choice;
}

}  // namespace

void SetNextFontChoice(std::optional<QFont> choice)
{
    NextChoice() = std::move(choice);
}

bool ChooseFontSpec(const QPaintDevice* dc, FONTSPEC* spec)
{
    if (!spec)
        return false;
    const LOGFONTSPEC lf = SpecToLogFont(dc, *spec);
    QFont initial = LogFontToQFont(lf);
    initial.setPointSize(std::max(1, spec->PointSize));

    std::optional<QFont> chosen;
    if (NextChoice()) {
        chosen = *NextChoice();
        NextChoice().reset();
    } else {
        bool bOk = false;
        const QFont font = QFontDialog::getFont(&bOk, initial, nullptr);
        if (bOk)
            chosen = font;
    }
    if (!chosen)
        return false;

    const QFont& font = *chosen;
    spec->FaceName = font.family().left(FONTSPEC::kMaxFaceName);
    double points = font.pointSizeF();
    if (points <= 0 && font.pixelSize() > 0 && dc)
        points = font.pixelSize() * 72.0 / dc->logicalDpiY();
    // The dialog's size in tenths of a point, then whole points (truncated).
    spec->PointSize = static_cast<int>(points * 10.0 + 0.5) / 10;
    spec->Bold = font.weight() >= QFont::Bold ? 1 : 0;
    spec->Italics = font.italic() ? 1 : 0;
    spec->Underline = font.underline() ? 1 : 0;
    const int pitch = QFontInfo(font).fixedPitch() ? kFixedPitch : kVariablePitch;
    int family = spec->PitchFamily & 0xF0;
    switch (font.styleHint()) {
    case QFont::Serif:
        family = kFamilyRoman;
        break;
    case QFont::SansSerif:
        family = kFamilySwiss;
        break;
    case QFont::TypeWriter:
        family = kFamilyModern;
        break;
    case QFont::Cursive:
        family = kFamilyScript;
        break;
    case QFont::Decorative:
        family = kFamilyDecorative;
        break;
    default:
        break;
    }
    spec->PitchFamily = family | pitch;
    return true;
}
