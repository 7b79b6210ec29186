#pragma once
// "Reunion Committee": whether each member's phone number and e-mail
// address are printed, where the list is printed, its font and its page
// layout.

#include "reports/ui/ListReportDlg.h"

class QCheckBox;

class CCommitteeListReportDlg : public CListReportDlgOf<CCommitteeListReportDlg> {
    Q_OBJECT
public:
    static constexpr int IDD = 435;
    enum : int { IDC_INCLUDE_PHONE = 1001, IDC_INCLUDE_EMAIL = 1035 };

    explicit CCommitteeListReportDlg(QWidget* parent = nullptr);

    int m_bIncludePhone = 0;
    int m_bIncludeEmail = 0;

    void SetValues(const CReportSettings& values) override;
    void TakeValues(CReportSettings& values) const override;

    QCheckBox* phoneBox() const { return m_pPhone; }
    QCheckBox* emailBox() const { return m_pEmail; }

protected:
    void ToControls() override;
    void FromControls() override;

private:
    QCheckBox* m_pPhone;
    QCheckBox* m_pEmail;
};
