#pragma once
// "Name Tags": everybody or the selected people, whether the city and state
// are printed, the report font, the badge stock, the first badge to print
// and the "Box Style" dialog for the border.

#include "controls/ModalSeam.h"
#include "reports/ui/LabelSettingsDlg.h"

class QCheckBox;

class CNameTagsReportDlg : public CLabelSettingsDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 430;
    enum : int { IDC_INCLUDE_CITY = 1001, IDC_BORDER_STYLE = 1015 };

    explicit CNameTagsReportDlg(QWidget* parent = nullptr);
    int DoModal();

    int IncludeCity = 0;

    void SetValues(const CReportSettings& values) override;
    void TakeValues(CReportSettings& values) const override;

    // "&Border style": the "Box Style" dialog, which keeps its own
    // settings; this dialog goes on whatever it answers.
    void OnBorderStyle();

    using Seam = CModalSeam<CNameTagsReportDlg>;

protected:
    void ToControls() override;
    void FromControls() override;

private:
    QCheckBox* m_pIncludeCity = nullptr;
};
