// Tab walks a report settings dialog as it is laid out: the left column
// from the top (the filter group, the report's own options, "Print to?"),
// then the column of buttons.  The report's own controls are made after the
// shared ones, so a dialog that left the chain in the order of making would
// reach them only after "Page layout".

#include "reports/ui/AddressListReportDlg.h"
#include "reports/ui/BudgetListReportDlg.h"
#include "reports/ui/CommitteeListReportDlg.h"
#include "reports/ui/FamilyDirectoryReportDlg.h"
#include "reports/ui/PhoneListReportDlg.h"

#include <QAbstractButton>
#include <QPushButton>

#include <gtest/gtest.h>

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

template <class Dialog> std::string ChainOf()
{
    Dialog dlg(nullptr);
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
    EXPECT_EQ(
        ChainOf<CAddressListReportDlg>(), Expected({ 1057, 1056, 1001, 1035, 1000, 1021, 1023, 1022, 1076 }));
    EXPECT_EQ(ChainOf<CFamilyDirectoryReportDlg>(),
        Expected({ 1057, 1056, 1001, 1035, 1000, 1033, 1041, 1036, 1037, 1021, 1023, 1022 }));
    EXPECT_EQ(ChainOf<CCommitteeListReportDlg>(), Expected({ 1001, 1035, 1021, 1023, 1022 }));
}

TEST(DialogTabOrderTest, DialogsWithoutOwnOptionsKeepTheirOrder)
{
    EXPECT_EQ(ChainOf<CPhoneListReportDlg>(), Expected({ 1057, 1056, 1021, 1023, 1022 }));
    EXPECT_EQ(ChainOf<CBudgetListReportDlg>(), Expected({ 1021, 1023, 1022 }));
}
