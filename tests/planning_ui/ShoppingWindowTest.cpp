/*
 * Runs the shopping list window on queued dialog answers and compares its rows, its message boxes
 * and the money table behind it. The record keeps the cost of one piece in cents and the quantity
 * in its category field; the total in the list is the product of the two. Input that is refused
 * brings the dialog back with what was typed, so those tests queue a second answer to correct or
 * cancel it. The spin button test uses the dialog alone.
 */
#include "PlanningUiTest.h"

#include "ListTestTables.h"

#include "records/planning/CShoppingItemDlg.h"
#include "records/planning/CShoppingListDlg.h"
#include "store/CMoneyTable.h"
#include "store/CTableOpen.h"

using namespace listtest;

namespace {

using ItemSeam = CShoppingItemDlg::Seam;

// The texts go in exactly as given, so a test can also enter an empty or invalid cost or quantity.
ItemSeam::Answer Enter(const QString& item, const QString& cost, const QString& quantity)
{
    return [=](CShoppingItemDlg& d) {
        Type(d, 1000, item);
        Type(d, 1009, cost);
        Type(d, 1002, quantity);
        return QDialog::Accepted;
    };
}

class ShoppingWindowTest : public PlanningUiTest {
protected:
    // Unused answers are dropped here because the seam's queue is static and would carry over into
    // the next test.
    void TearDown() override
    {
        ItemSeam::Clear();
        PlanningUiTest::TearDown();
    }
};

TEST_F(ShoppingWindowTest, LinesShowTheirQuantityAndTotalAndStoreTheQuantityInCategory)
{
    CreateEmpty();
    CShoppingListDlg window;
    Show(window);
    ItemSeam::Push([](CShoppingItemDlg& d) {
        // A new item starts with quantity 1.
        EXPECT_EQ(Text(d, 1002), QStringLiteral("1"));
        Type(d, 1000, QStringLiteral("Plates"));
        Type(d, 1009, QStringLiteral("2.50"));
        Type(d, 1002, QStringLiteral("3"));
        return QDialog::Accepted;
    });
    window.OnAdd();
    // An empty cost is accepted and counts as 0.00.
    ItemSeam::Push(Enter(QStringLiteral("Ice"), QString(), QStringLiteral("12")));
    window.OnAdd();
    // The largest cost a money field holds, 10000 times: beyond 32 bits.
    ItemSeam::Push(Enter(QStringLiteral("Yacht"), QStringLiteral("9999999.99"), QStringLiteral("10000")));
    window.OnAdd();
    // The rows are sorted by name, not by entry, as Plates was added before Ice. In cents the
    // Yacht total is 999999999 times 10000, or 9999999990000, so the product needs 64 bits.
    EXPECT_EQ(
        Rows(window.list()), QStringList({ "Ice|12|0.00", "Plates|3|7.50", "Yacht|10000|99999999900.00" }));
    EXPECT_EQ(Selected(window.list()), QStringLiteral("Yacht|10000|99999999900.00"));
    // The first record is Plates: 250 is the cost of one in cents, not the total of 750.
    CTableOpen<CMoneyTable> m(g_MoneyTable);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->top(), r4success);
    EXPECT_EQ(m->m_RecType.str(), "S");
    EXPECT_EQ(m->m_Category.getLong(), 3);
    EXPECT_EQ(m->m_Amount.getLong(), 250);
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(" / ").toStdString();
}

TEST_F(ShoppingWindowTest, QuantitiesOutsideOneToTenThousandAreRefusedInTheDialog)
{
    CreateEmpty();
    CShoppingListDlg window;
    Show(window);
    // 0 and 10001 are the integers just outside the range, while text that is no integer at all
    // gets a message of its own.
    const struct {
        const char* typed;
        const char* message;
    } refused[] = {
        { "0", "Please enter an integer between 1 and 10000." },
        { "10001", "Please enter an integer between 1 and 10000." },
        { "abc", "Please enter an integer." },
        { "", "Please enter an integer." },
    };
    for (const auto& r : refused) {
        KfMessageBox::clearHistory();
        ItemSeam::Push(Enter(QStringLiteral("Cups"), QStringLiteral("1"), QString::fromLatin1(r.typed)));
        // Cups is still in the field when the dialog returns, so a refusal does not lose the other
        // entries.
        ItemSeam::Push([](CShoppingItemDlg& d) {
            EXPECT_EQ(Text(d, 1000), QStringLiteral("Cups"));
            return QDialog::Rejected;
        });
        window.OnAdd();
        EXPECT_EQ(Boxes(), QStringList({ QString::fromLatin1(r.message) })) << r.typed;
        // An empty queue shows that the dialog really did open a second time.
        EXPECT_FALSE(ItemSeam::Pending());
    }
    EXPECT_TRUE(window.list().isEmpty());
    // Both ends of the range are themselves allowed. The quantity doubles as the item name to keep
    // the two rows apart.
    for (const char* accepted : { "1", "10000" }) {
        ItemSeam::Push(
            Enter(QString::fromLatin1(accepted), QStringLiteral("1"), QString::fromLatin1(accepted)));
        window.OnAdd();
    }
    window.list().Home();
    EXPECT_EQ(Rows(window.list()), QStringList({ "1|1|1.00", "10000|10000|10000.00" }));
}

TEST_F(ShoppingWindowTest, TheSpinButtonsStepTheQuantityWithinItsRange)
{
    // A step past either end leaves the value alone: 10000 does not become 10001, and 1 does not
    // become 0.
    CShoppingItemDlg dlg;
    Type(dlg, 1002, QStringLiteral("9999"));
    dlg.StepQuantity(1);
    EXPECT_EQ(Text(dlg, 1002), QStringLiteral("10000"));
    dlg.StepQuantity(1);
    EXPECT_EQ(Text(dlg, 1002), QStringLiteral("10000"));
    Type(dlg, 1002, QStringLiteral("1"));
    dlg.StepQuantity(-1);
    EXPECT_EQ(Text(dlg, 1002), QStringLiteral("1"));
}

TEST_F(ShoppingWindowTest, EditShowsTheStoredItemAndABlankItemIsRefused)
{
    OpenFixture();
    CShoppingListDlg window;
    Show(window);
    ASSERT_EQ(Rows(window.list()), QStringList({ "Paper plates|12|47.88" }));
    // The list shows 12 times 3.99, which is 47.88, but the dialog gets the cost of one piece
    // back.
    ItemSeam::Push([](CShoppingItemDlg& d) {
        EXPECT_EQ(Text(d, 1000), QStringLiteral("Paper plates"));
        EXPECT_EQ(Text(d, 1009), QStringLiteral("3.99"));
        EXPECT_EQ(Text(d, 1002), QStringLiteral("12"));
        Type(d, 1000, QStringLiteral("  "));
        return QDialog::Accepted;
    });
    // The blank name was refused before anything was stored. With the cost untouched, 20 times
    // 3.99 gives 79.80.
    ItemSeam::Push([](CShoppingItemDlg& d) {
        EXPECT_EQ(Text(d, 1002), QStringLiteral("12"));
        Type(d, 1000, QStringLiteral("Paper cups"));
        Type(d, 1002, QStringLiteral("20"));
        return QDialog::Accepted;
    });
    window.OnEdit();
    EXPECT_EQ(Boxes(), QStringList({ "You must enter a description." }));
    EXPECT_EQ(Rows(window.list()), QStringList({ "Paper cups|20|79.80" }));

    // Without this the earlier refusal would still be in the history compared below.
    KfMessageBox::clearHistory();
    KfMessageBox::setNextAnswer(IDYES);
    window.OnDelete();
    EXPECT_EQ(Boxes(), QStringList({ "Delete this item from the shopping list?" }));
    EXPECT_TRUE(window.list().isEmpty());
    EXPECT_TRUE(m_errors.empty());
}

} // namespace
