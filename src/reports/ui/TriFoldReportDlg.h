#pragma once
// "Tri Fold": all or the selected families, whether the mailing and the
// return address are printed, the message line and the report font.  No
// output target (the mailer is built for the preview) and no page layout
// (the mailer places everything itself).

#include "controls/ModalSeam.h"
#include "reports/TriFoldSettings.h"
#include "reports/ui/ReportSettingsDlg.h"

class QCheckBox;
class QLineEdit;

class CTriFoldReportDlg : public CReportSettingsDlg {
    Q_OBJECT
public:
    using Settings = CTriFoldSettings;

    static constexpr int IDD = 437;
    enum : int { IDC_MESSAGE = 1000, IDC_MAILADDR = 1001, IDC_RETURNADDR = 1035 };

    explicit CTriFoldReportDlg(CTriFoldSettings& values, QWidget* parent = nullptr);
    int DoModal();

    const CTriFoldSettings& values() const { return m_mailer; }
    QCheckBox* mailAddressBox() const { return m_pMailAddr; }
    QCheckBox* returnAddressBox() const { return m_pReturnAddr; }
    QLineEdit* messageEdit() const { return m_pMessage; }

    using Seam = CModalSeam<CTriFoldReportDlg>;

private:
    CTriFoldSettings& m_mailer;
    QCheckBox* m_pMailAddr = nullptr;
    QCheckBox* m_pReturnAddr = nullptr;
    QLineEdit* m_pMessage = nullptr;
};
