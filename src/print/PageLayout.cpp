/*
 * Keeps a report's page layout in a settings section, fills in the macros of its header and footer
 * texts and finds the file it is stored in. Three tables pair key names with members of
 * PAGELAYOUT, and both ReadPageLayout and WritePageLayout walk them, so a new setting needs one
 * table row to be read and written. ReportSettingsPath gives the path and makes the user's copy
 * when it is needed.
 */
#include "print/PageLayout.h"

#include "print/FontSpecIni.h"
#include "util/CIniFile.h"
#include "util/DateTime.h"
#include "util/PathUtil.h"

#include <QDir>
#include <QFile>

namespace {

struct TextKey {
    const char* key;
    QString PAGELAYOUT::*field;
};
struct IntKey {
    const char* key;
    int PAGELAYOUT::*field;
};
// The prefix goes before each font key, so "HL" with "FaceName" is stored as "HLFaceName".
struct FontKey {
    const char* prefix;
    FONTSPEC PAGELAYOUT::*field;
};

constexpr IntKey kIntKeys[] = {
    { "LeftMargin", &PAGELAYOUT::LeftMargin },
    { "RightMargin", &PAGELAYOUT::RightMargin },
    { "TopMargin", &PAGELAYOUT::TopMargin },
    { "BottomMargin", &PAGELAYOUT::BottomMargin },
    { "PrintHeader", &PAGELAYOUT::PrintHeader },
    { "PrintFooter", &PAGELAYOUT::PrintFooter },
    { "ReverseEven", &PAGELAYOUT::ReverseEven },
    { "SwitchHeader", &PAGELAYOUT::SwitchHeader },
    { "SwitchFooter", &PAGELAYOUT::SwitchFooter },
    { "Orientation", &PAGELAYOUT::Orientation },
    { "StartPage", &PAGELAYOUT::StartPage },
};
const TextKey kTextKeys[] = {
    { "HeaderLeft", &PAGELAYOUT::HeaderLeft },
    { "HeaderCenter", &PAGELAYOUT::HeaderCenter },
    { "HeaderRight", &PAGELAYOUT::HeaderRight },
    { "FooterLeft", &PAGELAYOUT::FooterLeft },
    { "FooterCenter", &PAGELAYOUT::FooterCenter },
    { "FooterRight", &PAGELAYOUT::FooterRight },
};
constexpr FontKey kFontKeys[] = {
    { "HL", &PAGELAYOUT::FontHL },
    { "HC", &PAGELAYOUT::FontHC },
    { "HR", &PAGELAYOUT::FontHR },
    { "FL", &PAGELAYOUT::FontFL },
    { "FC", &PAGELAYOUT::FontFC },
    { "FR", &PAGELAYOUT::FontFR },
};

} // namespace

PAGELAYOUT PAGELAYOUT::Zero()
{
    // Starts from the defaults, so only texts with a default need clearing; the other three are
    // empty already. The fonts keep their default values.
    PAGELAYOUT l;
    l.LeftMargin = l.TopMargin = l.RightMargin = l.BottomMargin = 0;
    l.PrintHeader = l.PrintFooter = l.ReverseEven = l.SwitchHeader = l.SwitchFooter = 0;
    l.HeaderLeft.clear();
    l.HeaderRight.clear();
    l.FooterCenter.clear();
    l.Orientation = 0;
    l.StartPage = 1;
    return l;
}

void ReadPageLayout(PAGELAYOUT& layout, const QString& iniPath, const QString& section)
{
    const CIniFile ini(iniPath);
    for (const auto& k : kIntKeys)
        layout.*k.field = ini.GetInt(section, QLatin1String(k.key), layout.*k.field);
    // The cut also applies to a current value that is kept because its key is missing.
    for (const auto& k : kTextKeys)
        layout.*k.field
            = ini.GetString(section, QLatin1String(k.key), layout.*k.field).left(PAGELAYOUT::kMaxSection);
    for (const auto& k : kFontKeys) {
        const int superscript = (layout.*k.field).Superscript;
        layout.*k.field = ReadFontSpec(ini, section, QLatin1String(k.prefix), layout.*k.field);
        (layout.*k.field).Superscript = superscript;
    }
}

bool WritePageLayout(const PAGELAYOUT& layout, const QString& iniPath, const QString& section)
{
    CIniFile ini(iniPath);
    bool ok = true;
    // The write stands before "&& ok" so that it runs even after an earlier failure: the remaining
    // keys are still tried, and one failure makes the result false.
    for (const auto& k : kIntKeys)
        ok = ini.WriteInt(section, QLatin1String(k.key), layout.*k.field) && ok;
    for (const auto& k : kTextKeys)
        ok = ini.WriteString(section, QLatin1String(k.key), layout.*k.field) && ok;
    for (const auto& k : kFontKeys)
        ok = WriteFontSpec(ini, section, layout.*k.field, QLatin1String(k.prefix), FontKeyOrder::PitchFirst)
            && ok;
    return ok;
}

QString ExpandMacros(const QString& text, int printedPage, const QString& title)
{
    QString out;
    out.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // A macro is the ampersand and six more characters. Near the end of the text the word
            // comes out shorter and matches none of them.
            const QString word = text.mid(i + 1, 6);
            if (word.compare(QLatin1String("[PAGE]"), Qt::CaseInsensitive) == 0) {
                out += QString::number(printedPage);
                // Skips the six characters after the ampersand, and the loop's own step skips the
                // ampersand: a macro at index 0 continues at 7. Inserted text is not scanned
                // again, so a title that contains "&[DATE]" stays as it is.
                i += 6;
                continue;
            }
            if (word.compare(QLatin1String("[DATE]"), Qt::CaseInsensitive) == 0) {
                out += GetToday(6);
                i += 6;
                continue;
            }
            if (word.compare(QLatin1String("[AUTO]"), Qt::CaseInsensitive) == 0) {
                out += title;
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

QString ReportSettingsPath(const QString& iniName, const QString& userDir, const QString& programDir)
{
    const QString userCopy = FindFileNoCase(WithTrailingSlash(userDir) + iniName);
    if (FileExists(userCopy) || programDir.isEmpty())
        return userCopy;
    const QString programCopy = FindFileNoCase(WithTrailingSlash(programDir) + iniName);
    if (FileExists(programCopy)) {
        // QFile::copy does not create folders, so the user's folder must exist first.
        QDir().mkpath(WithTrailingSlash(userDir));
        const QString copy = WithTrailingSlash(userDir) + iniName;
        if (QFile::copy(programCopy, copy)) {
            // An installed program's files are read-only; the user's copy is written.
            QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner | QFile::ReadOwner);
        }
        return copy;
    }
    // With neither copy present the caller still gets a path in the user's folder, not one in the
    // program's.
    return userCopy;
}
