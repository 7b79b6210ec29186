/*
 * Loads and saves a report's settings and collects their texts by walking one list of keys with
 * three different visitors. Keys hands each key name and its field to a CSettingsKeys object: one
 * overwrites the field from the ini file, one stores it, and one gathers its text. Because Keys is
 * virtual, a derived class that extends it gets its own keys handled in all three walks.
 */
#include "reports/ReportSettings.h"

#include "print/FontSpecIni.h"
#include "reports/LabelLayout.h"
#include "util/CIniFile.h"

namespace {

class CKeyReader : public CSettingsKeys {
public:
    CKeyReader(const CIniFile& ini, const QString& section)
        : m_ini(ini)
        , m_section(section)
    {
    }
    // The field's present value goes in as the default, which is how a missing key leaves it
    // unchanged.
    void Int(const QString& key, int& value) override { value = m_ini.GetInt(m_section, key, value); }
    void Flag(const QString& key, int& value) override
    {
        value = m_ini.GetInt(m_section, key, value) != 0 ? 1 : 0;
    }
    void Text(const QString& key, QString& value, int maxLen) override
    {
        value = m_ini.GetString(m_section, key, value);
        // A limit of 3 cuts "abcdef" to "abc", 0 empties the text, and a negative limit skips the
        // cut.
        if (maxLen >= 0)
            value = value.left(maxLen);
    }
    void Note(const QString& key, QString& value) override { value = m_ini.GetText(m_section, key, value); }
    void Font(const QString& prefix, FONTSPEC& font) override
    {
        font = ReadFontSpec(m_ini, m_section, prefix, font);
    }
    void Layout(LABELLAYOUT& layout) override { ReadLayout(m_ini, m_section, layout); }

private:
    const CIniFile& m_ini;
    // Kept by reference, so the caller's string must outlive the reader.
    const QString& m_section;
};

// Writes each key in turn and stops at the first write that fails.
class CKeyWriter : public CSettingsKeys {
public:
    CKeyWriter(CIniFile& ini, const QString& section)
        : m_ini(ini)
        , m_section(section)
    {
    }
    bool Written() const { return m_bWritten; }

    void Int(const QString& key, int& value) override
    {
        Write([&] { return m_ini.WriteInt(m_section, key, value); });
    }
    // Stored as it stands: a field holding 5 is written as 5 and becomes 1 only when it is read
    // back.
    void Flag(const QString& key, int& value) override { Int(key, value); }
    // The limit is ignored here; a longer text is handed over whole and cut at the next load.
    void Text(const QString& key, QString& value, int /*maxLen*/) override
    {
        Write([&] { return m_ini.WriteString(m_section, key, value); });
    }
    void Note(const QString& key, QString& value) override
    {
        Write([&] { return m_ini.WriteText(m_section, key, value); });
    }
    void Font(const QString& prefix, FONTSPEC& font) override
    {
        Write([&] { return WriteFontSpec(m_ini, m_section, font, prefix); });
    }
    void Layout(LABELLAYOUT& layout) override
    {
        Write([&] { return WriteLayout(m_ini, m_section, layout); });
    }

private:
    template <class Step> void Write(const Step& step)
    {
        // A later success cannot turn the result back to true. Writes made before the failure are
        // not undone here.
        if (m_bWritten)
            m_bWritten = step();
    }

    CIniFile& m_ini;
    const QString& m_section;
    bool m_bWritten = true;
};

// The texts of the keys (the font keys' face names among them), in order.
class CKeyTexts : public CSettingsKeys {
public:
    QStringList m_texts;

    void Int(const QString&, int&) override { }
    void Flag(const QString&, int&) override { }
    void Text(const QString&, QString& value, int) override { m_texts << value; }
    void Note(const QString&, QString& value) override { m_texts << value; }
    void Font(const QString&, FONTSPEC& font) override { m_texts << font.FaceName; }
    void Layout(LABELLAYOUT&) override { }
};

} // namespace

FONTSPEC DefaultReportFont(int pointSize, bool bold)
{
    FONTSPEC font;
    font.FaceName = QStringLiteral("Times New Roman");
    font.PointSize = pointSize;
    font.PitchFamily = 18;
    font.Bold = bold ? 1 : 0;
    return font;
}

CReportSettings::CReportSettings(const FONTSPEC& defaultFont)
    : m_font(defaultFont)
{
}

// An override has to call this as well, or the target, filter and font drop out of loading and
// saving.
void CReportSettings::Keys(CSettingsKeys& keys)
{
    keys.Int(QStringLiteral("PrintTo"), m_nPrintTo);
    keys.Int(QStringLiteral("Filter"), m_nFilter);
    keys.Font(QString(), m_font);
}

void CReportSettings::Load(const CIniFile& ini, const QString& section)
{
    CKeyReader reader(ini, section);
    Keys(reader);
}

// The walk over the keys takes the fields as it finds them, so writing and
// collecting the texts walk a copy and leave these settings as they are.
bool CReportSettings::Save(CIniFile& ini, const QString& section) const
{
    CKeyWriter writer(ini, section);
    // Clone is virtual, so the copy runs the derived class's Keys; a plain base copy would leave
    // out the derived keys.
    Clone()->Keys(writer);
    return writer.Written();
}

QStringList CReportSettings::Texts() const
{
    CKeyTexts texts;
    Clone()->Keys(texts);
    return texts.m_texts;
}

std::unique_ptr<CReportSettings> CReportSettings::Clone() const
{
    return std::make_unique<CReportSettings>(*this);
}
