#pragma once
// The settings every report section of the report settings file holds: the
// output target, the filter and the report font.  A report with options or
// texts of its own derives from it and adds their keys.

#include "print/FontSpec.h"

#include <QString>
#include <QStringList>

#include <memory>

class CIniFile;

// The output targets of the "Print to?" group (the PrintTo key).
enum PrintTarget : int {
    PrintToScreen = 0,
    PrintToRtf = 1,
    PrintToText = 2,
    PrintToMailMerge = 3,
};

// The report font a section starts with: "Times New Roman", pitch and
// family 18, not italic or underlined.
FONTSPEC DefaultReportFont(int pointSize, bool bold = false);

class CReportSettings {
public:
    explicit CReportSettings(const FONTSPEC& defaultFont);
    virtual ~CReportSettings() = default;

    int m_nPrintTo = PrintToScreen;
    int m_nFilter = 0; // 0 all families (or people), 1 only the marked ones
    FONTSPEC m_font;

    // Every key of the section, each missing one keeping its current value.
    virtual void Load(const CIniFile& ini, const QString& section);
    // PrintTo, Filter and the six font keys; false when a write failed.
    virtual bool Save(CIniFile& ini, const QString& section) const;
    // The texts the settings file must be able to hold.
    virtual QStringList Texts() const;
    virtual std::unique_ptr<CReportSettings> Clone() const;
};
