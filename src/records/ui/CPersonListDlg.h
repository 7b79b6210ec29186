#pragma once
// The person picker "List of Individuals": the people of the address book
// with a preview of the highlighted one's name, sex and birthday.

#include "controls/ModalSeam.h"
#include "records/ui/CListPickerDlg.h"
#include "records/ui/CPersonDataList.h"

class CPersonListDlg : public CListPickerDlg {
    Q_OBJECT
public:
    explicit CPersonListDlg(QWidget* parent = nullptr);

    CPersonDataList m_List;

    void ShowPerson() { ShowInfo(); }
    int DoModal();

    using Seam = CModalSeam<CPersonListDlg>;

protected:
    QString InfoText(long recNo) override;
};
