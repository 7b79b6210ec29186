/*
 * Hands the general settings dialog a setup for paper forms: no filter texts, three output targets
 * and a page layout.
 */
#include "reports/ui/FormReportDlg.h"

CFormReportDlg::CFormReportDlg(
    const QString& title, int resourceId, const char* section, CFormSettings& values, QWidget* parent)
    : CReportSettingsDlg(
        Setup { title, resourceId, QString::fromLatin1(section), QString(), QString(), QString(), 3, true },
        values, parent)
{
}
