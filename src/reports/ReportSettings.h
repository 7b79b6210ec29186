#pragma once
// The settings every report section of the report settings file holds: the
// output target, the filter and the report font.  A report with options or
// texts of its own derives from it and lists its section's keys once, in
// Keys: loading, saving and the texts to check all walk that list.

#include "print/FontSpec.h"

#include <QString>
#include <QStringList>

#include <memory>

class CIniFile;
struct LABELLAYOUT;

// One walk over a section's keys, in the order the section writes them: a
// settings class names each key and the field it is kept in, and the walk
// reads the field from the file, writes it, or collects its text.
class CSettingsKeys {
public:
    virtual ~CSettingsKeys() = default;
    virtual void Int(const QString& key, int& value) = 0;
    // An on/off option: read as 1 for any value but 0.
    virtual void Flag(const QString& key, int& value) = 0;
    // A text, read cut to maxLen characters (-1: as it stands).
    virtual void Text(const QString& key, QString& value, int maxLen = -1) = 0;
    // A text of several lines, stored in one value.
    virtual void Note(const QString& key, QString& value) = 0;
    // The six font keys behind the prefix; the face name is a text.
    virtual void Font(const QString& prefix, FONTSPEC& font) = 0;
    // The eight keys of a label sheet's layout.
    virtual void Layout(LABELLAYOUT& layout) = 0;
};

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
    void Load(const CIniFile& ini, const QString& section);
    // Every key in the order of Keys; false when a write failed.
    bool Save(CIniFile& ini, const QString& section) const;
    // The texts the settings file must be able to hold.
    QStringList Texts() const;
    // A copy of the same class as these settings (saving and the texts walk
    // a copy).  A class deriving from these settings gets its copy from
    // CSettingsOf, which names the class itself.
    virtual std::unique_ptr<CReportSettings> Clone() const;
    // The class Clone copies as: a report's settings class must name itself
    // here, which CSettingsOf does, so a class cannot be saved through the
    // copy of the class it stands on.
    using CopiedAs = CReportSettings;

    // A walk over every key of the section, in order, with the fields as
    // they stand (a walk may read or change them).
    void Walk(CSettingsKeys& keys) { Keys(keys); }

protected:
    // The section's keys: PrintTo, Filter and the six font keys.
    virtual void Keys(CSettingsKeys& keys);
};

// The base of every settings class: Self derives from CSettingsOf<Self,
// Base> and gets a Clone that copies it as Self, keys of its own included.
// A report's settings class that leaves it out fails to compile in
// CReportWith, because its CopiedAs names the class it stands on.
template <class Self, class Base = CReportSettings> class CSettingsOf : public Base {
public:
    using Base::Base;
    using CopiedAs = Self;

    std::unique_ptr<CReportSettings> Clone() const override
    {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};
