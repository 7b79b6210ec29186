#include "print/ChooseFontSpec.h"

#include "print/FaceFamily.h"
#include "print/Units.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QPaintDevice>

namespace {

std::optional<std::optional<QFont>>& NextChoice()
{
    static std::optional<std::optional<QFont>> choice;
    return choice;
}

} // namespace

void SetNextFontChoice(std::optional<QFont> choice)
{
    NextChoice() = std::move(choice);
}

QFont InitialFontFor(const QPaintDevice* dc, const FONTSPEC& spec)
{
    const LOGFONTSPEC lf = SpecToLogFont(dc, spec);
    QFont initial = LogFontToQFont(lf);
    initial.setPointSize(std::max(1, spec.PointSize));
    // A face that is not installed (the default "Times New Roman" on most
    // desktops) would leave the dialog on whatever face it lists first; it
    // starts on the face the desktop draws instead.
    if (!QFontDatabase::hasFamily(initial.family())) {
        const QString drawn = QFontInfo(initial).family();
        if (QFontDatabase::hasFamily(drawn))
            initial.setFamily(drawn);
    }
    return initial;
}

bool ChooseFontSpec(const QPaintDevice* dc, FONTSPEC* spec)
{
    if (!spec)
        return false;
    const QFont initial = InitialFontFor(dc, *spec);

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
        points = units::PixelsToPoints(font.pixelSize(), dc->logicalDpiY());
    // The dialog's size in tenths of a point, then whole points (truncated).
    spec->PointSize = static_cast<int>(points * 10.0 + 0.5) / 10;
    spec->Bold = font.weight() >= QFont::Bold ? 1 : 0;
    spec->Italics = font.italic() ? 1 : 0;
    spec->Underline = font.underline() ? 1 : 0;
    // The dialog tells only the face: its family and pitch come from the
    // face itself, never from the spec chosen before.
    const FACEFAMILY face = FaceFamilyOf(spec->FaceName);
    const bool bFixed = face.bKnown ? face.bFixedPitch : QFontInfo(font).fixedPitch();
    spec->PitchFamily = face.nFamily | (bFixed ? kFixedPitch : kVariablePitch);
    return true;
}
