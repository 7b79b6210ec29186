/*
 * Runs the modal choice of a family or a person and turns the chosen record into its id. Both
 * functions take the same path: test the table for a record, show the list, move the global table
 * to the chosen record number and read the id field there. The id is written only after all these
 * steps have succeeded.
 */
#include "records/ui/Pickers.h"

#include "controls/KfMessageBox.h"
#include "platform/windowing/WindowPlacement.h"
#include "records/ui/CPersonListDlg.h"
#include "records/ui/CSelectFamilyDlg.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"

namespace {

// Whether the table has a record; it is opened for the test and closed.
template <class Table> bool HasRecords(Table& table)
{
    CTableOpen<Table> open(table);
    // A table that cannot be opened counts as empty too, so the user then gets the same message.
    return open && table.top() == r4success;
}

} // namespace

bool SelectFamily(long* pId, const QString& caption)
{
    if (!HasRecords(g_FamilyTable)) {
        KfMessageBox::AfxMessageBox(
            QStringLiteral("There are no families entered in the address book for you to select from.")
            + QStringLiteral("\n\nPlease enter the family you want in the address book first."));
        return false;
    }
    CSelectFamilyDlg dlg(DialogOwner());
    dlg.m_strCaption = caption;
    // OK alone is not enough: a record number of zero or less means no row was chosen and counts
    // as cancelling.
    if (dlg.DoModal() != QDialog::Accepted || dlg.selectedRecNo() <= 0)
        return false;
    if (g_FamilyTable.go(dlg.selectedRecNo()) != r4success)
        return false;
    // A null pId is allowed; the caller then learns only that a family was chosen.
    if (pId)
        *pId = g_FamilyTable.m_FamilyId.getLong();
    return true;
}

bool SelectPerson(long* pId, const QString& caption)
{
    if (!HasRecords(g_PersonTable)) {
        KfMessageBox::AfxMessageBox(
            QStringLiteral("There are no individuals entered in the address book for you to select from.")
            + QStringLiteral(
                "  You may have entered families, but you need to make sure you add the individuals")
            + QStringLiteral(" to the family as well.")
            + QStringLiteral("\n\nPlease enter the person you want to a family in the address book first."));
        return false;
    }
    CPersonListDlg dlg(DialogOwner());
    dlg.m_strCaption = caption;
    if (dlg.DoModal() != QDialog::Accepted || dlg.selectedRecNo() <= 0)
        return false;
    // The move comes before the read, as the field gives the value of the table's current record.
    if (g_PersonTable.go(dlg.selectedRecNo()) != r4success)
        return false;
    if (pId)
        *pId = g_PersonTable.m_PersonId.getLong();
    return true;
}
