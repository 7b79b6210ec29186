/*
 * Extends the shared label dialog with the city check box and a button for the border style, and
 * runs it modally. The box is bound to the name tag settings through the exchange the base dialog
 * provides.
 */
#include "reports/ui/NameTagsReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/NameTagSettings.h"
#include "reports/NameTagsReport.h"
#include "reports/ui/BoxStyleDlg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

// m_tags refers to the same object the base receives, kept under its full type to reach
// m_bIncludeCity; it must outlive the dialog.
CNameTagsReportDlg::CNameTagsReportDlg(CNameTagSettings& values, QWidget* parent)
    : CLabelSettingsDlg(
        LabelSetup { QStringLiteral("Name Tags"), IDD, QString::fromLatin1(CNameTagsReport::kSection),
            QStringLiteral("Nametags to print"), QStringLiteral("&Everybody"),
            QStringLiteral("&Selected people") },
        CLabelCatalogue::NameTags(), values, parent)
    , m_tags(values)
{
    m_pIncludeCity = new QCheckBox(QStringLiteral("&Print city, state on nametags"), this);
    Add(IDC_INCLUDE_CITY, m_pIncludeCity);
    ownArea()->insertWidget(0, m_pIncludeCity);
    exchange().Check(m_pIncludeCity, &m_tags.m_bIncludeCity);
    auto* border = new QPushButton(QStringLiteral("&Border style"), this);
    Add(IDC_BORDER_STYLE, border);
    buttonArea()->addWidget(border);
    connect(border, &QPushButton::clicked, this, &CNameTagsReportDlg::OnBorderStyle);
}

int CNameTagsReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}

void CNameTagsReportDlg::OnBorderStyle()
{
    CBoxStyleDlg dlg(this);
    dlg.DoModal();
}
