/*
 * Fills in the shared label dialog for mailing labels, with captions for choosing families and the
 * Labels part of the label catalogue, and runs it modally.
 */
#include "reports/ui/MailLabelsReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/MailLabelsReport.h"

CMailLabelsReportDlg::CMailLabelsReportDlg(CLabelSettings& values, QWidget* parent)
    : CLabelSettingsDlg(
        LabelSetup { QStringLiteral("Mailing Labels"), IDD, QString::fromLatin1(CMailLabelsReport::kSection),
            QStringLiteral("Addresses to print"), QStringLiteral("&All families"),
            QStringLiteral("&Selected families") },
        CLabelCatalogue::Labels(), values, parent)
{
}

int CMailLabelsReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}
