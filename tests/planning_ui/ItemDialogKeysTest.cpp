#include "PlanningUiTest.h"

#include "records/planning/CActivityDlg.h"
#include "records/planning/CAssignmentDlg.h"
#include "records/planning/CBudgetCategoryDlg.h"
#include "records/planning/CCommitteeMemberDlg.h"
#include "records/planning/CExpenseDlg.h"
#include "records/planning/CIncomeItemDlg.h"
#include "records/planning/CMealDlg.h"
#include "records/planning/CShoppingItemDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using MakeDialog = std::function<std::unique_ptr<QDialog>()>;

template <class D> MakeDialog Make()
{
    return [] { return std::make_unique<D>(); };
}

QLabel* LabelOf(QWidget& dlg, const QString& text)
{
    for (QLabel* label : dlg.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

struct LabelCase {
    const char* dialog;
    MakeDialog make;
    const char* label;
    int nControlId; // the control the label's key moves to
};

} // namespace

// A field that shares its row with buttons (a date and its calendar button,
// a time and its AM/PM choice, the quantity and its spin buttons) is reached
// with its label's key like any other field.
TEST(ItemDialogKeysTest, TheLabelKeyOfAFieldWithButtonsBesideItReachesTheField)
{
    const LabelCase cases[] = {
        { "Activity", Make<CActivityDlg>(), "&Date", 1009 },
        { "Activity", Make<CActivityDlg>(), "&Start time (hh:mm)", 1004 },
        { "Meal", Make<CMealDlg>(), "&Date", 1009 },
        { "Meal", Make<CMealDlg>(), "&Start time", 1004 },
        { "Assignment", Make<CAssignmentDlg>(), "&Date assigned", 1009 },
        { "Assignment", Make<CAssignmentDlg>(), "Date to be &completed", 1002 },
        { "Expense", Make<CExpenseDlg>(), "&Date", 1002 },
        { "Income Item", Make<CIncomeItemDlg>(), "&Date", 1002 },
        { "Shopping Item", Make<CShoppingItemDlg>(), "&Quantity", 1002 },
        { "Shopping Item", Make<CShoppingItemDlg>(), "&Estimated cost (each)", 1009 },
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " / " + c.label);
        std::unique_ptr<QDialog> dlg = c.make();
        QLabel* label = LabelOf(*dlg, QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->buddy(), nullptr);
        EXPECT_EQ(label->buddy()->objectName(), QString::number(c.nControlId));
    }
}

// No label of an item dialog promises a key that leads nowhere: every
// label with a mnemonic has a buddy that can take the focus.
TEST(ItemDialogKeysTest, EveryLabelKeyOfTheItemDialogsLeadsToAControlThatTakesTheFocus)
{
    const std::pair<const char*, MakeDialog> dialogs[] = {
        { "Activity", Make<CActivityDlg>() },
        { "Meal", Make<CMealDlg>() },
        { "Assignment", Make<CAssignmentDlg>() },
        { "Committee Member", Make<CCommitteeMemberDlg>() },
        { "Budget Category", Make<CBudgetCategoryDlg>() },
        { "Expense", Make<CExpenseDlg>() },
        { "Income Item", Make<CIncomeItemDlg>() },
        { "Shopping Item", Make<CShoppingItemDlg>() },
    };
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QDialog> dlg = make();
        for (QLabel* label : dlg->findChildren<QLabel*>()) {
            const QString text = label->text();
            if (!text.contains(QLatin1Char('&')) || text.contains(QStringLiteral("&&")))
                continue;
            SCOPED_TRACE(std::string(name) + " / " + text.toStdString());
            ASSERT_NE(label->buddy(), nullptr);
            EXPECT_NE(label->buddy()->focusPolicy(), Qt::NoFocus);
        }
    }
}

TEST(ItemDialogKeysTest, TheArrowKeysInTheQuantityStepItWithinItsRange)
{
    CShoppingItemDlg dlg;
    auto* quantity = Ctl<QLineEdit>(dlg, 1002);
    ASSERT_NE(quantity, nullptr);
    const struct {
        const char* start;
        Qt::Key key;
        const char* after;
    } cases[] = {
        { "1", Qt::Key_Up, "2" },
        { "5", Qt::Key_Down, "4" },
        { "1", Qt::Key_Down, "1" },
        { "10000", Qt::Key_Up, "10000" },
        { "", Qt::Key_Up, "2" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.key == Qt::Key_Up ? " up" : " down"));
        quantity->setText(QString::fromLatin1(c.start));
        QTest::keyClick(quantity, c.key);
        EXPECT_EQ(quantity->text(), QString::fromLatin1(c.after));
    }
}

// An editable list offers its entries without completing what is typed: the
// beginning of an entry stays as typed, so OK stores what the user wrote.
TEST(ItemDialogKeysTest, TheBeginningOfAListEntryStaysAsTyped)
{
    const struct {
        const char* dialog;
        MakeDialog make;
        const char* typed; // the beginning of one of the list's entries
    } cases[] = {
        { "Committee Member", Make<CCommitteeMemberDlg>(), "Food" },
        { "Meal", Make<CMealDlg>(), "Din" },
        { "Income Item", Make<CIncomeItemDlg>(), "Do" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::unique_ptr<QDialog> dlg = c.make();
        auto* combo = Ctl<QComboBox>(*dlg, 1013);
        ASSERT_NE(combo, nullptr);
        ASSERT_TRUE(combo->isEditable());
        dlg->show();
        dlg->activateWindow();
        combo->clearEditText(); // a new item starts empty
        combo->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(combo, QString::fromLatin1(c.typed));
        QApplication::processEvents();
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.typed));
        dlg->hide();
    }
}
