/*
 * Collects pairs of functions, one that fills a control and one that reads it back, and runs them
 * in the order they were bound. The pairs hold plain pointers to controls and values, so both must
 * outlive the last ToControls or FromControls call. The two functions at the end build text
 * entries that already have their limit.
 */
#include "controls/DataExchange.h"

#include "controls/CWordProcEdit.h"
#include "controls/Cp1252Validator.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <utility>

void CDataExchange::Text(QLineEdit* edit, QString* value, int maxLen)
{
    edit->setMaxLength(maxLen);
    m_bindings.push_back({ [edit, value] { edit->setText(*value); },
        [edit, value, maxLen] { *value = edit->text().left(maxLen); } });
}

void CDataExchange::Text(CWordProcEdit* edit, QString* value, int maxLen)
{
    edit->setMaxLength(maxLen);
    m_bindings.push_back(
        { [edit, value] { edit->setText(*value); }, [edit, value] { *value = edit->text(); } });
}

void CDataExchange::Check(QCheckBox* box, int* value)
{
    // Any value but 0 checks the box, and it comes back as exactly 1: a 5 is saved as 1.
    m_bindings.push_back({ [box, value] { box->setChecked(*value != 0); },
        [box, value] { *value = box->isChecked() ? 1 : 0; } });
}

void CDataExchange::Check(QCheckBox* box, bool* value)
{
    m_bindings.push_back(
        { [box, value] { box->setChecked(*value); }, [box, value] { *value = box->isChecked(); } });
}

void CDataExchange::ComboIndex(QComboBox* combo, int* index)
{
    // The count is read when the control is filled, so entries may be added after binding. An
    // index of 7 among 5 entries selects none, and is saved as -1 if nothing is picked.
    m_bindings.push_back({ [combo, index] { combo->setCurrentIndex(*index < combo->count() ? *index : -1); },
        [combo, index] { *index = combo->currentIndex(); } });
}

void CDataExchange::Radio(std::vector<QAbstractButton*> buttons, int* value)
{
    // An empty group would make the load below index a button that does not exist.
    if (buttons.empty())
        return;
    auto load = [buttons, value] {
        const int count = static_cast<int>(buttons.size());
        const int at = *value >= 0 && *value < count ? *value : 0;
        // Only one button is set; clearing the others relies on the group being exclusive.
        buttons[static_cast<std::size_t>(at)]->setChecked(true);
    };
    auto save = [buttons, value] {
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                *value = static_cast<int>(i);
    };
    m_bindings.push_back({ std::move(load), std::move(save) });
}

void CDataExchange::Spin(QSpinBox* box, int* value)
{
    m_bindings.push_back({ [box, value] { box->setValue(*value); },
        [box, value] {
            box->interpretText();
            *value = box->value();
        } });
}

void CDataExchange::Bind(std::function<void()> toControl, std::function<void()> fromControl)
{
    // Both functions must be set, since calling an empty std::function throws.
    m_bindings.push_back({ std::move(toControl), std::move(fromControl) });
}

void CDataExchange::ToControls() const
{
    for (const Binding& b : m_bindings)
        b.load();
}

void CDataExchange::FromControls() const
{
    for (const Binding& b : m_bindings)
        b.save();
}

QLineEdit* NewEntry(QWidget* parent, int maxLen, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLen);
    // As a child of the edit, the validator is deleted with it and finds the edit through
    // parent().
    edit->setValidator(new Cp1252Validator(edit));
    return edit;
}

CWordProcEdit* NewNoteEntry(QWidget* parent, int maxLen, const char* name)
{
    auto* edit = new CWordProcEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLen);
    return edit;
}
