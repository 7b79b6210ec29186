// Tab walks a report settings dialog as it is laid out: the left column
// from the top (the filter group, the report's own options, "Print to?"),
// then the column of buttons.  The report's own controls are made after the
// shared ones, so a dialog that left the chain in the order of making would
// reach them only after "Page layout".

#include "reports/AddressListReport.h"
#include "reports/BudgetListReport.h"
#include "reports/CommitteeListReport.h"
#include "reports/FamilyDirectoryReport.h"
#include "reports/PhoneListReport.h"
#include "reports/ui/AddressListReportDlg.h"
#include "reports/ui/BudgetListReportDlg.h"
#include "reports/ui/CommitteeListReportDlg.h"
#include "reports/ui/FamilyDirectoryReportDlg.h"
#include "reports/ui/PhoneListReportDlg.h"

#include <QAbstractButton>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The names of the controls Tab reaches, from the first one after the
// dialog itself round to the dialog again.
QStringList TabChain(QWidget& dlg)
{
    QStringList names;
    for (QWidget* w = dlg.nextInFocusChain(); w && w != &dlg; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        names << (!w->objectName().isEmpty() ? w->objectName()
                : button                     ? button->text()
                                             : QStringLiteral("?"));
    }
    return names;
}

QStringList Ids(std::initializer_list<int> ids)
{
    QStringList names;
    for (int id : ids)
        names << QStringLiteral("IDC_%1").arg(id);
    return names;
}

const QStringList kButtons = { QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("IDC_1005"),
    QStringLiteral("IDC_1015") };

// The chain of a dialog made on its report's settings.
template <class Dialog, class Report> std::string ChainOf()
{
    const std::unique_ptr<CReportSettings> settings = Report().NewSettings();
    auto* values = dynamic_cast<typename Dialog::Settings*>(settings.get());
    EXPECT_NE(values, nullptr);
    if (!values)
        return "(the report's settings do not fit the dialog)";
    Dialog dlg(*values, nullptr);
    dlg.OnInitDialog();
    return TabChain(dlg).join(u' ').toStdString();
}

std::string Expected(std::initializer_list<int> ids)
{
    return (Ids(ids) + kButtons).join(u' ').toStdString();
}

} // namespace

TEST(DialogTabOrderTest, OwnOptionsComeBetweenTheFilterAndThePrintTargets)
{
    EXPECT_EQ((ChainOf<CAddressListReportDlg, CAddressListReport>()),
        Expected({ 1057, 1056, 1001, 1035, 1000, 1021, 1023, 1022, 1076 }));
    EXPECT_EQ((ChainOf<CFamilyDirectoryReportDlg, CFamilyDirectoryReport>()),
        Expected({ 1057, 1056, 1001, 1035, 1000, 1033, 1041, 1036, 1037, 1021, 1023, 1022 }));
    EXPECT_EQ((ChainOf<CCommitteeListReportDlg, CCommitteeListReport>()),
        Expected({ 1001, 1035, 1021, 1023, 1022 }));
}

TEST(DialogTabOrderTest, DialogsWithoutOwnOptionsKeepTheirOrder)
{
    EXPECT_EQ((ChainOf<CPhoneListReportDlg, CPhoneListReport>()), Expected({ 1057, 1056, 1021, 1023, 1022 }));
    EXPECT_EQ((ChainOf<CBudgetListReportDlg, CBudgetListReport>()), Expected({ 1021, 1023, 1022 }));
}
