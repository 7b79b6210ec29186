/*
 * Lets the user mark families or individuals in the address book and reports whether the choice
 * was confirmed. Each function first checks that its table has a record; if not, a message says
 * what to enter and no dialog opens. The result is true only when the dialog was accepted.
 */
#include "records/ui/MarkSelect.h"

#include "controls/KfMessageBox.h"
#include "platform/windowing/WindowPlacement.h"
#include "records/ui/CMarkSelectDlg.h"
#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"

namespace {

template <class Table> bool HasRecords(Table& table)
{
    CTableOpen<Table> open(table);
    // The open is tested first, so top() is not called on a table that failed to open. A failed
    // open therefore counts as having no records.
    return open && table.top() == r4success;
}

} // namespace

bool SelectFamilies(const QString& prompt)
{
    if (!HasRecords(g_FamilyTable)) {
        KfMessageBox::AfxMessageBox(
            QStringLiteral("There are no families entered in the address book for you to select from.")
            + QStringLiteral("\n\nPlease enter the families you want in the address book first."));
        return false;
    }
    CSelectFamiliesDlg dlg(DialogOwner());
    // The prompt must be set before DoModal, while the dialog is not yet shown.
    dlg.m_strCaption = prompt;
    return dlg.DoModal() == QDialog::Accepted;
}

bool SelectIndividuals(const QString& prompt)
{
    if (!HasRecords(g_PersonTable)) {
        KfMessageBox::AfxMessageBox(
            QStringLiteral("There are no individuals entered in the address book for you to select from.")
            + QStringLiteral(
                "  You may have entered families, but you need to make sure you add the individuals")
            + QStringLiteral(" to the family as well.")
            + QStringLiteral("\n\nPlease enter the people you want to a family in the address book first."));
        return false;
    }
    CSelectIndividualsDlg dlg(DialogOwner());
    dlg.m_strCaption = prompt;
    return dlg.DoModal() == QDialog::Accepted;
}
