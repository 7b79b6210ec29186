/*
 * Moves on/off options between a settings object, int members of a dialog and their check boxes,
 * using one list of bindings that Add fills. Values reach the boxes through SetValues and then
 * ToControls, and return through FromControls and then TakeValues; in the other order, the second
 * step passes on old member values.
 */
#include "reports/FlagChecks.h"

#include "reports/FlagSettings.h"

#include <QCheckBox>

QCheckBox* CFlagChecks::Add(int id, const QString& caption, const char* key, int* member, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("IDC_%1").arg(id));
    // Only the pointer to the int is kept, so the member must outlive its binding.
    m_bindings.push_back({ id, box, QString::fromLatin1(key), member });
    return box;
}

QCheckBox* CFlagChecks::box(int id) const
{
    for (const Binding& b : m_bindings)
        if (b.id == id)
            return b.box;
    return nullptr;
}

void CFlagChecks::SetValues(const CFlagSettings& values) const
{
    // Members hold just 0 or 1: a stored 2 becomes 1.
    for (const Binding& b : m_bindings)
        *b.member = values.Value(b.key) != 0 ? 1 : 0;
}

void CFlagChecks::TakeValues(CFlagSettings& values) const
{
    for (const Binding& b : m_bindings)
        values.SetValue(b.key, *b.member);
}

void CFlagChecks::ToControls() const
{
    for (const Binding& b : m_bindings)
        b.box->setChecked(*b.member != 0);
}

void CFlagChecks::FromControls() const
{
    for (const Binding& b : m_bindings)
        *b.member = b.box->isChecked() ? 1 : 0;
}
