#include "reports/ui/FlagSettingsDlg.h"

#include "reports/FlagSettings.h"

#include <QCheckBox>

QCheckBox* CFlagSettingsDlg::AddFlag(
    int id, const QString& caption, const char* key, int* member, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("IDC_%1").arg(id));
    m_flags.push_back({ id, box, QString::fromLatin1(key), member });
    return box;
}

QCheckBox* CFlagSettingsDlg::check(int id) const
{
    for (const Binding& b : m_flags)
        if (b.id == id)
            return b.box;
    return nullptr;
}

void CFlagSettingsDlg::SetValues(const CReportSettings& values)
{
    CReportSettingsDlg::SetValues(values);
    if (const auto* flags = dynamic_cast<const CFlagSettings*>(&values))
        for (const Binding& b : m_flags)
            *b.member = flags->Value(b.key) != 0 ? 1 : 0;
}

void CFlagSettingsDlg::TakeValues(CReportSettings& values) const
{
    CReportSettingsDlg::TakeValues(values);
    if (auto* flags = dynamic_cast<CFlagSettings*>(&values))
        for (const Binding& b : m_flags)
            flags->SetValue(b.key, *b.member);
}

void CFlagSettingsDlg::ToControls()
{
    CReportSettingsDlg::ToControls();
    for (const Binding& b : m_flags)
        b.box->setChecked(*b.member != 0);
}

void CFlagSettingsDlg::FromControls()
{
    CReportSettingsDlg::FromControls();
    for (const Binding& b : m_flags)
        *b.member = b.box->isChecked() ? 1 : 0;
}
