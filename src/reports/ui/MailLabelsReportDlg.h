#pragma once
// "Mailing Labels": all or the selected families, the report font, the
// label stock and the first label to print on the sheet.

#include "controls/ModalSeam.h"
#include "reports/ui/LabelSettingsDlg.h"

class CMailLabelsReportDlg : public CLabelSettingsDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 425;

    explicit CMailLabelsReportDlg(CLabelSettings& values, QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CMailLabelsReportDlg>;
};
