#pragma once
// The check boxes of a settings dialog that stand for on/off options: each
// bound to an int member of the dialog and to its key of the section.

#include <QString>

#include <vector>

class CFlagSettings;
class QCheckBox;
class QWidget;

class CFlagChecks {
public:
    // A check box with its control identifier, bound to member and key.
    QCheckBox* Add(int id, const QString& caption, const char* key, int* member, QWidget* parent);
    // The box of an identifier, null when there is none.
    QCheckBox* box(int id) const;

    // Members from the settings and back.
    void SetValues(const CFlagSettings& values) const;
    void TakeValues(CFlagSettings& values) const;
    // Boxes from the members and back.
    void ToControls() const;
    void FromControls() const;

private:
    struct Binding {
        int id;
        QCheckBox* box;
        QString key;
        int* member;
    };
    std::vector<Binding> m_bindings;
};
