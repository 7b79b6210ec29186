/*
 * Ties check boxes to keys of the flag settings: AddFlag creates a box, records it under its
 * identifier for check to find, and registers how its option is shown and taken back.
 */
#include "reports/ui/FlagSettingsDlg.h"

#include <QCheckBox>

CFlagSettingsDlg::CFlagSettingsDlg(const Setup& setup, CFlagSettings& values, QWidget* parent)
    : CReportSettingsDlg(setup, values, parent)
    , m_flags(values)
{
}

QCheckBox* CFlagSettingsDlg::AddFlag(int id, const QString& caption, const char* key, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(ControlName(id));
    m_boxes[id] = box;
    const QString name = QString::fromLatin1(key);
    CFlagSettings& flags = m_flags;
    // These functions outlive the call, so box and name are captured by value, while flags refers
    // to the caller's settings. A stored value such as 5 shows as checked and is taken back as 1.
    exchange().Bind([box, name, &flags] { box->setChecked(flags.Value(name) != 0); },
        [box, name, &flags] { flags.SetValue(name, box->isChecked() ? 1 : 0); });
    return box;
}

QCheckBox* CFlagSettingsDlg::check(int id) const
{
    const auto it = m_boxes.find(id);
    return it == m_boxes.end() ? nullptr : it->second;
}
