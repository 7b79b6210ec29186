/*
 * Loads and saves a box style as whole numbers in one section of an INI file. A colour takes three
 * keys, made by the two helpers from a prefix and the component's name. Loading has a default for
 * each key, so an incomplete section still gives a full style.
 */
#include "reports/BoxStyleProfile.h"

#include "store/StoreGlobals.h"
#include "util/CIniFile.h"
#include "util/PathUtil.h"

namespace {

const QString kSection = QStringLiteral("BoxStyle");

COLORREF ReadColour(const CIniFile& ini, const QString& prefix, int red, int green, int blue)
{
    // RGB keeps the low byte of a component: 300 in the file gives 300 - 256 = 44.
    return RGB(ini.GetInt(kSection, prefix + QStringLiteral("Red"), red),
        ini.GetInt(kSection, prefix + QStringLiteral("Green"), green),
        ini.GetInt(kSection, prefix + QStringLiteral("Blue"), blue));
}

bool WriteColour(CIniFile& ini, const QString& prefix, COLORREF colour)
{
    return ini.WriteInt(kSection, prefix + QStringLiteral("Red"), GetRValue(colour))
        && ini.WriteInt(kSection, prefix + QStringLiteral("Green"), GetGValue(colour))
        && ini.WriteInt(kSection, prefix + QStringLiteral("Blue"), GetBValue(colour));
}

} // namespace

// As the default argument of the load and save functions this is evaluated at each call, so a
// folder set later is picked up.
QString BoxStyleProfilePath()
{
    // The application's profile, KINFLD.INI in the user's data folder;
    // none before start-up has set that folder.
    if (g_szUserDataDir.isEmpty())
        return QString();
    return WithTrailingSlash(g_szUserDataDir) + QStringLiteral("KINFLD.INI");
}

void LoadBoxStyle(BOXSTYLE* style, const QString& profilePath)
{
    if (!style)
        return;
    const CIniFile ini(profilePath);
    style->nStyle = ini.GetInt(kSection, QStringLiteral("Style"), 3);
    style->crFill = ReadColour(ini, QStringLiteral("Box"), 255, 255, 255);
    style->crShadow = ReadColour(ini, QStringLiteral("Shadow"), 192, 192, 192);
    // The bare key "Shadow" is the on/off flag, apart from the colour keys that begin with the
    // same word; any number but zero means on.
    style->bShadow = ini.GetInt(kSection, QStringLiteral("Shadow"), 1) != 0;
}

bool SaveBoxStyle(const BOXSTYLE& style, const QString& profilePath)
{
    CIniFile ini(profilePath);
    // The chain stops at the first write that fails, and the keys after it are not tried.
    return ini.WriteInt(kSection, QStringLiteral("Style"), style.nStyle)
        && ini.WriteInt(kSection, QStringLiteral("Shadow"), style.bShadow ? 1 : 0)
        && WriteColour(ini, QStringLiteral("Box"), style.crFill)
        && WriteColour(ini, QStringLiteral("Shadow"), style.crShadow);
}
