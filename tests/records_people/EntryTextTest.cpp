// Every one-line entry of the address book's and the reunion information's
// dialogs, and of the planning item dialogs, holds only characters that the
// tables can hold: a character Windows-1252 lacks becomes the nearest it
// holds as it is typed or pasted (the user told in the window's notice), so
// nothing is later stored as '?' and no paste is dropped whole.

#include "PeopleTestSupport.h"

#include "controls/KfMessageBox.h"
#include "controls/TextFitNotice.h"
#include "records/planning/CActivityDlg.h"
#include "records/planning/CAssignmentDlg.h"
#include "records/planning/CBudgetCategoryDlg.h"
#include "records/planning/CCommitteeMemberDlg.h"
#include "records/planning/CExpenseDlg.h"
#include "records/planning/CIncomeItemDlg.h"
#include "records/planning/CMealDlg.h"
#include "records/planning/CShoppingItemDlg.h"
#include "records/ui/CAddFamilyDlg.h"
#include "records/ui/CBankInfoDlg.h"
#include "records/ui/CEditFamily.h"
#include "records/ui/CFamilyMemberDlg.h"
#include "records/ui/CFindPersonDlg.h"
#include "records/ui/CLocationDlg.h"
#include "records/ui/CReunionDatesDlg.h"
#include "records/ui/CReunionInfoDlg.h"
#include "records/ui/CThemeDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

using EntryTextTest = PeopleTest;

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// Types each character as its own key press, the way a keyboard layout that
// has it would deliver it.
void Type(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

template <class Dialog> std::unique_ptr<QWidget> Make()
{
    return std::make_unique<Dialog>();
}

TEST_F(EntryTextTest, EveryEntryBringsTypedAndPastedTextIntoWhatTheTablesHold)
{
    const DialogCase cases[] = {
        { "theme", Make<CThemeDlg> },
        { "location", Make<CLocationDlg> },
        { "basic information", Make<CReunionInfoDlg> },
        { "bank", Make<CBankInfoDlg> },
        { "dates", Make<CReunionDatesDlg> },
        { "add family", Make<CAddFamilyDlg> },
        { "find person", Make<CFindPersonDlg> },
        { "family member", Make<CFamilyMemberDlg> },
        { "family sheet", Make<CEditFamily1> },
        { "activity", Make<CActivityDlg> },
        { "meal", Make<CMealDlg> },
        { "assignment", Make<CAssignmentDlg> },
        { "committee member", Make<CCommitteeMemberDlg> },
        { "budget category", Make<CBudgetCategoryDlg> },
        { "expense", Make<CExpenseDlg> },
        { "income item", Make<CIncomeItemDlg> },
        { "shopping item", Make<CShoppingItemDlg> },
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> dlg = c.make();
        int entries = 0;
        int changed = 0;
        QWidget* lastEdit = nullptr;
        for (QLineEdit* edit : dlg->findChildren<QLineEdit*>()) {
            if (edit->isReadOnly())
                continue;
            SCOPED_TRACE(edit->objectName().toStdString());
            ++entries;
            lastEdit = edit;
            edit->clear();
            // A Polish L with stroke and the euro sign: only the second is in
            // Windows-1252.
            Type(edit, QStringLiteral("A\u0141\u20AC"));
            EXPECT_EQ(edit->text(), QStringLiteral("AL\u20AC").left(edit->maxLength()));
            edit->clear();
            QApplication::clipboard()->setText(QStringLiteral("Nguy\u1ec5n"));
            edit->paste();
            EXPECT_EQ(edit->text(), QStringLiteral("Nguyen").left(edit->maxLength()));
            // Each character that reached the entry and was changed counts.
            changed += (edit->maxLength() >= 2 ? 1 : 0) + (edit->maxLength() >= 5 ? 1 : 0);
        }
        EXPECT_GT(entries, 0);
        // One notice for the dialog with the count of its window, and no box.
        QCoreApplication::processEvents();
        EXPECT_TRUE(KfMessageBox::history().empty());
        EXPECT_TRUE(TextFitNotice::Text(lastEdit).startsWith(TextFitNotice::Message(changed)))
            << TextFitNotice::Text(lastEdit).toStdString();
        KfMessageBox::clearHistory();
    }
}

} // namespace
