#pragma once
// The page layout of a report: margins in hundredths of an inch, header and
// footer sections with their fonts, mirrored margins, orientation and the
// number of the first page, stored per report in a settings section.

#include "print/FontSpec.h"

#include <QString>

// A rectangle in device pixels whose right and bottom edges are exclusive.
struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const RECT&) const = default;
};

struct PAGELAYOUT {
    static constexpr int kMaxSection = 100; // characters of a section text

    int LeftMargin = 100;
    int TopMargin = 50;
    int RightMargin = 50;
    int BottomMargin = 50;
    int PrintHeader = 1;
    int PrintFooter = 1;
    int ReverseEven = 0;
    int SwitchHeader = 0;
    int SwitchFooter = 0;
    QString HeaderLeft = QStringLiteral("&[Auto]");
    QString HeaderCenter;
    QString HeaderRight = QStringLiteral("&[Date]");
    QString FooterLeft;
    QString FooterCenter = QStringLiteral("&[Page]");
    QString FooterRight;
    FONTSPEC FontHL = HeaderLeftFont();
    FONTSPEC FontHC;
    FONTSPEC FontHR;
    FONTSPEC FontFL;
    FONTSPEC FontFC;
    FONTSPEC FontFR;
    int Orientation = 0; // 0 portrait, 1 landscape
    int StartPage = 1;

    bool operator==(const PAGELAYOUT&) const = default;

    // Everything zero (no margins, header or footer), first page 1: the
    // layout of reports that place everything themselves.
    static PAGELAYOUT Zero();

private:
    static FONTSPEC HeaderLeftFont()
    {
        FONTSPEC f;
        f.PointSize = 16;
        return f;
    }
};

// Reads every key of the section, keeping the current value of a missing
// key.  Texts longer than a section holds are cut.
void ReadPageLayout(PAGELAYOUT& layout, const QString& iniPath, const QString& section);
// Writes every key; false when the file could not be written.
bool WritePageLayout(const PAGELAYOUT& layout, const QString& iniPath, const QString& section);

// The section text with "&[PAGE]", "&[DATE]" and "&[AUTO]" (any letter case)
// replaced by the printed page number, today's date (style 6) and the title.
QString ExpandMacros(const QString& text, int printedPage, const QString& title);

// The path of a report settings file in the user's data folder
// (userDir + iniName).  When the user has no copy yet and the program's data
// folder holds one, it is copied there first, so the program's copy is only
// ever read.
QString ReportSettingsPath(const QString& iniName, const QString& userDir, const QString& programDir);
