#include "reports/ui/NameTagsReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/NameTagSettings.h"
#include "reports/NameTagsReport.h"
#include "reports/ui/BoxStyleDlg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

CNameTagsReportDlg::CNameTagsReportDlg(QWidget* parent)
    : CLabelSettingsDlg(
        LabelSetup { QStringLiteral("Name Tags"), IDD, QString::fromLatin1(CNameTagsReport::kSection),
            QStringLiteral("Nametags to print"), QStringLiteral("&Everybody"),
            QStringLiteral("&Selected people") },
        CLabelCatalogue::NameTags(), parent)
{
    m_pIncludeCity = new QCheckBox(QStringLiteral("&Print city, state on nametags"), this);
    Add(IDC_INCLUDE_CITY, m_pIncludeCity);
    ownArea()->insertWidget(0, m_pIncludeCity);
    auto* border = new QPushButton(QStringLiteral("&Border style"), this);
    Add(IDC_BORDER_STYLE, border);
    buttonArea()->addWidget(border);
    connect(border, &QPushButton::clicked, this, &CNameTagsReportDlg::OnBorderStyle);
}

int CNameTagsReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}

void CNameTagsReportDlg::SetValues(const CReportSettings& values)
{
    CLabelSettingsDlg::SetValues(values);
    if (const auto* s = dynamic_cast<const CNameTagSettings*>(&values))
        IncludeCity = s->m_bIncludeCity;
}

void CNameTagsReportDlg::TakeValues(CReportSettings& values) const
{
    CLabelSettingsDlg::TakeValues(values);
    if (auto* s = dynamic_cast<CNameTagSettings*>(&values))
        s->m_bIncludeCity = IncludeCity;
}

void CNameTagsReportDlg::ToControls()
{
    CLabelSettingsDlg::ToControls();
    m_pIncludeCity->setChecked(IncludeCity != 0);
}

void CNameTagsReportDlg::FromControls()
{
    CLabelSettingsDlg::FromControls();
    IncludeCity = m_pIncludeCity->isChecked() ? 1 : 0;
}

void CNameTagsReportDlg::OnBorderStyle()
{
    CBoxStyleDlg dlg(this);
    dlg.DoModal();
}
