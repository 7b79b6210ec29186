/*
 * Runs the address book and the information dialogs and moves their data between the reunion table
 * and the windows. The dialogs with a record share RunInfoDialog: load, show, save, and only then
 * store the Done mark. The dates follow the same path without a mark, but are converted between
 * stored form and words on the way. The table is opened once for reading and again for writing,
 * with each reading block ended before its window runs.
 */
#include "records/ui/InfoTools.h"

#include "records/ui/CAddressBookDlg.h"
#include "records/ui/CBankInfoDlg.h"
#include "records/ui/CLocationDlg.h"
#include "records/ui/CLodgingDlg.h"
#include "records/ui/CReunionDatesDlg.h"
#include "records/ui/CReunionInfoDlg.h"
#include "records/ui/CThemeDlg.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "util/DateTime.h"

namespace {

// Dialog must offer m_record with Load and Save, an int m_bDone, and DoModal. False means
// cancelled or failed; the caller cannot tell which.
template <class Dialog> bool RunInfoDialog(QWidget* parent, const CDoneMark& done)
{
    Dialog dlg(parent);
    {
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        if (!r)
            return false;
        dlg.m_record.Load(g_ReunionInfoTable);
    }
    // Either function of the mark may be unset: without get the box starts unchecked, without
    // store the result is dropped.
    dlg.m_bDone = done.get ? done.get() : 0;
    if (dlg.DoModal() != QDialog::Accepted)
        return false;
    {
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        if (!r || dlg.m_record.Save(g_ReunionInfoTable) != r4success)
            return false;
        // Closed explicitly to learn the result: a failed close returns before the Done mark is
        // stored.
        if (r.Close() != r4success)
            return false;
    }
    if (done.store)
        done.store(dlg.m_bDone);
    return true;
}

} // namespace

void RunAddressBook(QWidget* parent, const CDoneMark& done, const QString& findOnlineUrl)
{
    CAddressBookDlg dlg(parent);
    dlg.m_bDone = done.get ? done.get() : 0;
    dlg.m_strFindOnlineUrl = findOnlineUrl;
    // The result is not looked at, since the Done mark is stored after Cancel too.
    dlg.DoModal();
    if (done.store)
        done.store(dlg.m_bDone);
}

bool RunLocationDialog(QWidget* parent, const CDoneMark& done)
{
    return RunInfoDialog<CLocationDlg>(parent, done);
}

bool RunLodgingDialog(QWidget* parent, const CDoneMark& done)
{
    return RunInfoDialog<CLodgingDlg>(parent, done);
}

bool RunThemeDialog(QWidget* parent, const CDoneMark& done)
{
    return RunInfoDialog<CThemeDlg>(parent, done);
}

bool RunBasicInfoDialog(QWidget* parent, const CDoneMark& done)
{
    return RunInfoDialog<CReunionInfoDlg>(parent, done);
}

bool RunBankInfoDialog(QWidget* parent, const CDoneMark& done)
{
    return RunInfoDialog<CBankInfoDlg>(parent, done);
}

bool RunDatesDialog(QWidget* parent)
{
    CReunionDatesDlg dlg(parent);
    {
        CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
        if (!r)
            return false;
        QString start, end;
        g_ReunionInfoTable.GetDates(start, end);
        dlg.m_strStart = FormatDate(start, DATESTYLE_MONTH_D_YYYY);
        dlg.m_strEnd = FormatDate(end, DATESTYLE_MONTH_D_YYYY);
    }
    if (dlg.DoModal() != QDialog::Accepted)
        return false;
    // The dialog has refused any text that is neither empty nor a date.
    QString start, end;
    // An empty date text is allowed and has no date to parse, so the results of these calls are
    // not tested.
    ParseDate(start, dlg.m_strStart, true);
    ParseDate(end, dlg.m_strEnd, true);
    CTableOpen<CReunionInfoTable> r(g_ReunionInfoTable);
    if (!r || g_ReunionInfoTable.SetDates(start, end) != r4success)
        return false;
    return r.Close() == r4success;
}
