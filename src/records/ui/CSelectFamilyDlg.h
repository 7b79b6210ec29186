#pragma once
// The family picker "Select Family": the families of the address book with
// a preview of the highlighted one's name and address.

#include "controls/ModalSeam.h"
#include "records/ui/CFamilyDataList.h"
#include "records/ui/CListPickerDlg.h"

class CSelectFamilyDlg : public CListPickerDlg {
    Q_OBJECT
public:
    explicit CSelectFamilyDlg(QWidget* parent = nullptr);

    CFamilyDataList m_List;

    void ShowFamily() { ShowInfo(); }
    int DoModal();

    using Seam = CModalSeam<CSelectFamilyDlg>;

protected:
    QString InfoText(long recNo) override;
};
