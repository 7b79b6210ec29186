#pragma once
// "Thank You Letter": the name after "Dear", the body in a text editor
// control, the salutation, the signer's name and title, whether the logo
// and the return address head the letter, the output target, the font and
// the page layout.

#include "controls/ModalSeam.h"
#include "reports/ThankYouReport.h"
#include "reports/ui/ReportSettingsDlg.h"

#include <map>

class CWordProcEdit;
class QCheckBox;
class QLineEdit;

class CThankYouReportDlg : public CReportSettingsDlg {
    Q_OBJECT
public:
    using Settings = CThankYouSettings;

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

    explicit CThankYouReportDlg(CThankYouSettings& values, QWidget* parent = nullptr);
    int DoModal();

    const CThankYouSettings& values() const { return m_letter; }

    QLineEdit* entry(int id) const;
    CWordProcEdit* bodyEditor() const { return m_pBodyEdit; }
    QCheckBox* checkBox(int id) const;

    using Seam = CModalSeam<CThankYouReportDlg>;

private:
    CThankYouSettings& m_letter;
    CWordProcEdit* m_pBodyEdit = nullptr;
    std::map<int, QLineEdit*> m_entries;
};
