#pragma once
// Data exchange between the values a dialog edits and its controls: each
// binding fills the control from its value when the dialog opens and takes
// the value back from the control when it closes with OK.  Text entries get
// their maximum length and refuse characters the tables cannot hold.

#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;
class CWordProcEdit;

class CDataExchange {
public:
    void Text(QLineEdit* edit, QString* value, int maxLen);
    // A multi-line entry: the limit counts each line break as the two
    // characters it is stored as.
    void Text(CWordProcEdit* edit, QString* value, int maxLen);
    void Check(QCheckBox* box, int* value);
    void Check(QCheckBox* box, bool* value);
    // The selected entry's index (-1: none).
    void ComboIndex(QComboBox* combo, int* index);
    // A group of radio buttons and the index of the checked one: a value
    // outside the group checks the first; with none checked the value stays.
    void Radio(std::vector<QAbstractButton*> buttons, int* value);
    // A spin box's value; text typed but not yet taken counts on the way back.
    void Spin(QSpinBox* box, int* value);
    // A binding of the caller's own: what fills the control and what takes
    // the value back.
    void Bind(std::function<void()> toControl, std::function<void()> fromControl);

    void ToControls() const;
    void FromControls() const;

private:
    struct Binding {
        std::function<void()> load;
        std::function<void()> save;
    };
    std::vector<Binding> m_bindings;
};

// A single-line entry with a limit that takes only Windows-1252 text.
QLineEdit* NewEntry(QWidget* parent, int maxLen, const char* name);
// A multi-line entry (the text editor control) with a limit.
CWordProcEdit* NewNoteEntry(QWidget* parent, int maxLen, const char* name);
