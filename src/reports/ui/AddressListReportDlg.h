#pragma once
// "Address List": all or the selected families, with or without phone,
// e-mail and web site, printed to the screen, a Rich Text file, a text file
// or a mail-merge file, with the report font and the page layout.

#include "controls/ModalSeam.h"
#include "reports/ui/FlagSettingsDlg.h"

class CAddressListReportDlg : public CFlagSettingsDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 272;
    enum : int { IDC_PHONE = 1001, IDC_EMAIL = 1035, IDC_WEBSITE = 1000 };

    explicit CAddressListReportDlg(CFlagSettings& values, QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CAddressListReportDlg>;
};
