#include "PlanningUiTest.h"

#include "records/planning/CAssignmentsDlg.h"
#include "records/planning/CBudgetDlg.h"
#include "records/planning/CCommitteeDlg.h"
#include "records/planning/CExpenseLogDlg.h"
#include "records/planning/CIncomeListDlg.h"
#include "records/planning/CScheduleDlg.h"
#include "records/planning/CShoppingListDlg.h"

#include <QApplication>
#include <QFontMetrics>

#include <functional>
#include <memory>

namespace {

class WindowWidthTest : public PlanningUiTest { };

template <class W> std::function<std::unique_ptr<CPlanningListDlg>()> Make()
{
    return [] { return std::make_unique<W>(); };
}

} // namespace

// Shown at its own size, each window leaves the column that takes the rest
// of the list (the income list's "Received from" beside three fixed
// columns, for one) room for its heading and a name, not a few letters.
TEST_F(WindowWidthTest, AtItsOwnSizeEachWindowGivesItsWidestColumnRoomForItsTexts)
{
    OpenFixture();
    const struct {
        const char* window;
        std::function<std::unique_ptr<CPlanningListDlg>()> make;
        int nRestColumn;
    } cases[] = {
        { "Reunion Committee", Make<CCommitteeDlg>(), 1 },
        { "Assignments", Make<CAssignmentsDlg>(), 2 },
        { "Schedule", Make<CScheduleDlg>(), 3 },
        { "Budget", Make<CBudgetDlg>(), 1 },
        { "Expense Log", Make<CExpenseLogDlg>(), 2 },
        { "Income List", Make<CIncomeListDlg>(), 3 },
        { "Shopping List", Make<CShoppingListDlg>(), 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        std::unique_ptr<CPlanningListDlg> window = c.make();
        window->OnInitDialog();
        window->show();
        QApplication::processEvents();
        const CDataList& list = window->list();
        const int charWidth = QFontMetrics(list.font()).averageCharWidth();
        const int rest = list.columnLeft(c.nRestColumn + 1) - list.columnLeft(c.nRestColumn);
        EXPECT_GE(rest, CPlanningDataList::kMinRestChars * charWidth);
        window->hide();
    }
    EXPECT_TRUE(m_errors.empty());
}
