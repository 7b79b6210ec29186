/*
 * Puts a choice of person before Add in a planning list: PrepareAdd asks for the person and keeps
 * the id, which derived windows read through pickedPerson.
 */
#include "records/planning/CTaskListDlg.h"

#include "records/ui/Pickers.h"

CTaskListDlg::CTaskListDlg(QWidget* parent, const QString& title, int nResourceId,
    std::unique_ptr<CPlanningDataList> list, std::vector<ButtonText> buttons, int nDeleteId, int nPrintId,
    QString reportSection, QString pickerCaption)
    : CPlanningListDlg(parent, title, nResourceId, std::move(list), std::move(buttons), nDeleteId, nPrintId,
        std::move(reportSection))
    , m_strPickerCaption(std::move(pickerCaption))
{
}

bool CTaskListDlg::PrepareAdd()
{
    long id = 0;
    if (!SelectPerson(&id, m_strPickerCaption))
        return false;
    // Set only after a choice, so a cancel leaves the earlier id.
    m_nPickedPerson = id;
    return true;
}
