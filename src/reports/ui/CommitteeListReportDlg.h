#pragma once
// "Reunion Committee": whether each member's phone number and e-mail
// address are printed, where the list is printed, its font and its page
// layout.

#include "reports/ui/ListReportDlg.h"

class QCheckBox;

class CCommitteeListReportDlg : public CListReportDlgOf<CCommitteeListReportDlg> {
    Q_OBJECT
public:
    using Settings = CCommitteeListSettings;

    static constexpr int IDD = 435;
    enum : int { IDC_INCLUDE_PHONE = 1001, IDC_INCLUDE_EMAIL = 1035 };

    explicit CCommitteeListReportDlg(CCommitteeListSettings& values, QWidget* parent = nullptr);

    const CCommitteeListSettings& values() const { return m_committee; }
    QCheckBox* phoneBox() const { return m_pPhone; }
    QCheckBox* emailBox() const { return m_pEmail; }

private:
    CCommitteeListSettings& m_committee;
    QCheckBox* m_pPhone;
    QCheckBox* m_pEmail;
};
