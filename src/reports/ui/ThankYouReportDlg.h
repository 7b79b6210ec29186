#pragma once
// "Thank You Letter": the name after "Dear", the body in a text editor
// control, the salutation, the signer's name and title, whether the logo
// and the return address head the letter, the output target, the font and
// the page layout.

#include "controls/DataExchange.h"
#include "controls/ModalSeam.h"
#include "reports/ui/ReportSettingsDlg.h"

class CWordProcEdit;
class QCheckBox;
class QLineEdit;

class CThankYouReportDlg : public CReportSettingsDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 443;
    enum : int {
        IDC_NAME = 1003,
        IDC_BODY = 1000,
        IDC_SALUTATION = 1009,
        IDC_SIGNATURE = 1002,
        IDC_TITLE = 1004,
        IDC_INCLUDE_LOGO = 1041,
        IDC_RETURN_ADDRESS = 1036
    };
    static constexpr int kMaxName = 50;
    static constexpr int kMaxBody = 3000;
    static constexpr int kMaxSalutation = 50;
    static constexpr int kMaxSignature = 70;
    static constexpr int kMaxTitle = 70;

    explicit CThankYouReportDlg(QWidget* parent = nullptr);
    int DoModal();

    QString m_strBody;
    QString m_strSalutation;
    QString m_strSignature;
    QString m_strTitle;
    int m_bIncludeLogo = 0;
    int m_bReturnAddress = 0;
    QString m_strName;

    void SetValues(const CReportSettings& values) override;
    void TakeValues(CReportSettings& values) const override;

    QLineEdit* entry(int id) const;
    CWordProcEdit* bodyEditor() const { return m_pBodyEdit; }
    QCheckBox* checkBox(int id) const;

    using Seam = CModalSeam<CThankYouReportDlg>;

protected:
    void ToControls() override;
    void FromControls() override;

private:
    CWordProcEdit* m_pBodyEdit = nullptr;
    std::map<int, QLineEdit*> m_entries;
    CDataExchange m_ddx;
};
