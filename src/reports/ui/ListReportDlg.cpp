/*
 * Sets up the list reports' shared dialog; the empty filter texts make the base skip its filter
 * radios.
 */
#include "reports/ui/ListReportDlg.h"

CListReportDlg::CListReportDlg(
    const QString& title, int resourceId, const char* section, CListReportSettings& values, QWidget* parent)
    : CReportSettingsDlg(
        Setup { title, resourceId, QString::fromLatin1(section), QString(), QString(), QString(), 3, true },
        values, parent)
{
}
