#pragma once
// "Name Tags": everybody or the selected people, whether the city and state
// are printed, the report font, the badge stock, the first badge to print
// and the "Box Style" dialog for the border.

#include "controls/ModalSeam.h"
#include "reports/NameTagSettings.h"
#include "reports/ui/LabelSettingsDlg.h"

class QCheckBox;

class CNameTagsReportDlg : public CLabelSettingsDlg {
    Q_OBJECT
public:
    using Settings = CNameTagSettings;

    static constexpr int IDD = 430;
    enum : int { IDC_INCLUDE_CITY = 1001, IDC_BORDER_STYLE = 1015 };

    explicit CNameTagsReportDlg(CNameTagSettings& values, QWidget* parent = nullptr);
    int DoModal();

    const CNameTagSettings& values() const { return m_tags; }

    // "&Border style": the "Box Style" dialog, which keeps its own
    // settings; this dialog goes on whatever it answers.
    void OnBorderStyle();

    using Seam = CModalSeam<CNameTagsReportDlg>;

private:
    CNameTagSettings& m_tags;
    QCheckBox* m_pIncludeCity = nullptr;
};
