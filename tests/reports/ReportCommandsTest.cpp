#include "reports/ui/ReportCommands.h"
#include "reports/Report.h"
#include "reports/ReportCommandIds.h"
#include "reports/ReportSettings.h"
#include "reports/ThankYouReport.h"
#include "reports/ui/ThankYouReportDlg.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QSet>
#include <QString>

namespace {

// Every report command builds the report it names, finds its settings dialog
// through the same table, and is found again by its identifier and section.
TEST(ReportCommandsTest, EachCommandNamesItsReportSectionAndDialogOnce)
{
    const std::vector<ReportCommand>& table = ReportCommandTable();
    ASSERT_EQ(table.size(), 20u);
    QSet<int> ids;
    QSet<QString> sections;
    for (const ReportCommand& c : table) {
        SCOPED_TRACE(c.section);
        EXPECT_FALSE(ids.contains(c.nId));
        ids.insert(c.nId);
        EXPECT_FALSE(sections.contains(QLatin1String(c.section)));
        sections.insert(QLatin1String(c.section));
        ASSERT_TRUE(c.make);
        EXPECT_TRUE(c.dialog);
        const std::unique_ptr<CReport> report = c.make();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->Section(), QLatin1String(c.section));
        EXPECT_EQ(FindReportCommand(c.nId), &c);
        EXPECT_EQ(FindReportCommandForSection(QLatin1String(c.section)), &c);
    }
    EXPECT_EQ(FindReportCommand(0), nullptr);
    EXPECT_EQ(FindReportCommandForSection(QStringLiteral("NoSuchReport")), nullptr);
}

TEST(ReportCommandsTest, PlanningWindowsAndLandscapeAreMarkedWhereTheyBelong)
{
    QSet<QString> planning;
    QSet<QString> landscape;
    for (const ReportCommand& c : ReportCommandTable()) {
        if (c.planningWindow)
            planning.insert(QLatin1String(c.section));
        if (c.landscape)
            landscape.insert(QLatin1String(c.section));
    }
    EXPECT_EQ(planning,
        QSet<QString>({ "CommitteeList", "Assignments", "Schedule", "BudgetList", "ExpensesList",
            "IncomeList", "ShoppingList" }));
    EXPECT_EQ(landscape, QSet<QString>({ "Certificate" }));
    ASSERT_NE(FindReportCommand(cmd::ID_REPORT_REMINDER), nullptr);
    EXPECT_EQ(QLatin1String(FindReportCommand(cmd::ID_REPORT_REMINDER)->section), QStringLiteral("Reminder"));
}

// Each command's dialog binds the settings type its report makes, both the
// settings as read and the ones the dialog opens with.
TEST(ReportCommandsTest, EachDialogTakesItsReportsSettings)
{
    for (const ReportCommand& c : ReportCommandTable()) {
        SCOPED_TRACE(c.section);
        ASSERT_TRUE(c.dialog);
        const std::unique_ptr<CReport> report = c.make();
        EXPECT_TRUE(c.dialog.takes(*report->NewSettings()));
        EXPECT_TRUE(c.dialog.takes(*report->DialogSettings()));
    }
}

// Settings of another report's type do not open the dialog: the run answers
// false and the values stay as they were.
TEST(ReportCommandsTest, DialogGivenAnotherSettingsTypeDoesNotOpen)
{
    const ReportCommand* thanks = FindReportCommand(cmd::ID_REPORT_THANKS);
    ASSERT_NE(thanks, nullptr);
    const SettingsCommit commit = [](const CReportSettings&) { return true; };
    CThankYouReportDlg::Seam::Clear();

    CReportSettings plain(DefaultReportFont(10));
    plain.m_nPrintTo = PrintToRtf;
    EXPECT_FALSE(thanks->dialog.takes(plain));
    EXPECT_FALSE(thanks->dialog.run(nullptr, plain, commit));
    EXPECT_EQ(CThankYouReportDlg::Seam::Shown(), 0);
    EXPECT_EQ(plain.m_nPrintTo, PrintToRtf);

    // Its own type opens it; OK hands the chosen values back.
    CThankYouSettings own;
    CThankYouReportDlg::Seam::Push([](CThankYouReportDlg& dlg) {
        dlg.control(CReportSettingsDlg::IDC_PRINT_TEXT)->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    EXPECT_TRUE(thanks->dialog.run(nullptr, own, commit));
    EXPECT_EQ(CThankYouReportDlg::Seam::Shown(), 1);
    EXPECT_EQ(own.m_nPrintTo, PrintToText);
}

} // namespace
