#pragma once
// Runs the planning windows headless on a copy of the fixture reunion file
// or on a new one: message boxes answer from their queue, item dialogs from
// their seams, and the temporary tables live in a private folder.

#include "TestSupport.h"

#include "controls/KfMessageBox.h"
#include "platform/desktop/PrivateTempFolder.h"
#include "records/planning/CPlanningListDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class PlanningUiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void OpenFixture();
    void CreateEmpty();

public:
    // Initialises and shows a window so its list has rows.
    static void Show(CPlanningListDlg& window);
    // The list's rows, each its cells joined by '|'.
    static QStringList Rows(const CDataList& list);
    // The cells of the selected row.
    static QString Selected(const CDataList& list);
    // Selects the row whose first cell reads text (false when none does).
    static bool SelectRow(CDataList& list, const QString& firstCell, int column = 1);
    // Texts of the message boxes shown since SetUp.
    static QStringList Boxes();

protected:
    // Any engine error reported since SetUp.
    std::vector<int> m_errors;

    PrivateTempFolder m_temp;
    kftest::TempFolder m_files;
};

// The control of a dialog with identifier nId.
template <class W> W* Ctl(QWidget& dlg, int nId)
{
    return dlg.findChild<W*>(QString::number(nId));
}
inline void Type(QWidget& dlg, int nId, const QString& text)
{
    if (auto* e = Ctl<QLineEdit>(dlg, nId))
        e->setText(text);
    else if (auto* c = Ctl<QComboBox>(dlg, nId))
        c->setEditText(text);
    else
        ADD_FAILURE() << "no edit " << nId;
}
inline QString Text(QWidget& dlg, int nId)
{
    if (auto* e = Ctl<QLineEdit>(dlg, nId))
        return e->text();
    if (auto* c = Ctl<QComboBox>(dlg, nId))
        return c->currentText();
    ADD_FAILURE() << "no edit " << nId;
    return {};
}
