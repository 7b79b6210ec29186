/*
 * Checks the table of report commands and the settings dialogs reached through it. For each entry
 * one test stands in for the dialog: it records the settings by walking their keys, changes them
 * in a second walk, commits them, and compares what the report then reads back. The other tests
 * look entries up by identifier and section, compare the planning and landscape marks with fixed
 * lists, and see that a dialog opens only for its own settings type. The round trip needs the
 * services and directories that ReportTest sets up; the table tests run without a fixture.
 */
#include "reports/ui/ReportCommands.h"
#include "reports/Report.h"
#include "reports/ReportCommandIds.h"
#include "reports/ReportSettings.h"
#include "reports/ThankYouReport.h"
#include "reports/ui/ThankYouReportDlg.h"

#include "ReportTestSupport.h"
#include "reports/LabelLayout.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QSet>
#include <QString>

namespace {

// Each key of a section as text, in the order of the walk.
class CKeyRecord : public CSettingsKeys {
public:
    std::vector<std::pair<QString, QString>> m_keys;

    void Int(const QString& key, int& value) override { Add(key, QString::number(value)); }
    // Recorded as its number, not as set or clear, so 1 and 2 would compare as different values.
    void Flag(const QString& key, int& value) override { Int(key, value); }
    // The length limit is ignored, so the record shows the text as the settings hold it, not as it
    // would be cut.
    void Text(const QString& key, QString& value, int) override { Add(key, value); }
    void Note(const QString& key, QString& value) override { Add(key, value); }
    void Font(const QString& prefix, FONTSPEC& font) override
    {
        // The six font members share one entry. Two records agree only if all six do, while a
        // single changed member is enough to make them differ.
        Add(prefix + QStringLiteral("Font"),
            QStringLiteral("%1/%2/%3/%4/%5/%6")
                .arg(font.FaceName)
                .arg(font.PointSize)
                .arg(font.PitchFamily)
                .arg(font.Italics)
                .arg(font.Underline)
                .arg(font.Bold));
    }
    void Layout(LABELLAYOUT& l) override
    {
        // Joined into one entry like the font, so 3 columns and 10 rows start it as 3/10/ and the
        // other six sizes follow in a fixed order.
        Add(QStringLiteral("Layout"),
            QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
                .arg(l.NumCols)
                .arg(l.NumRows)
                .arg(l.SizeX)
                .arg(l.SizeY)
                .arg(l.PitchX)
                .arg(l.PitchY)
                .arg(l.MarginsX)
                .arg(l.MarginsY));
    }

private:
    void Add(const QString& key, const QString& value) { m_keys.emplace_back(key, value); }
};

// Gives every key a value other than the one it has, as a user changing
// every control of a settings dialog would.
class CKeyChanger : public CSettingsKeys {
public:
    void Int(const QString&, int& value) override { value += 1; }
    // Stays within 0 and 1 whatever the start: 0 becomes 1, while 1 or 5 becomes 0.
    void Flag(const QString&, int& value) override { value = value != 0 ? 0 : 1; }
    void Text(const QString& key, QString& value, int maxLen) override
    {
        // The key is part of the text, so values stored under each other's keys show up. With
        // maxLen 10, the key Title gives "Changed Ti"; at 8 or less the key is cut away
        // altogether. A negative maxLen means no cut.
        value = QStringLiteral("Changed %1").arg(key);
        if (maxLen >= 0)
            value = value.left(maxLen);
    }
    void Note(const QString& key, QString& value) override
    {
        // The line break makes the round trip cover a value of more than one line.
        value = QStringLiteral("Changed\r\n%1").arg(key);
    }
    void Font(const QString&, FONTSPEC& font) override
    {
        // Swapping between two fixed values makes the result differ from the start in each case:
        // 34 becomes 18, and anything else becomes 34. The face name works in the same way.
        font.FaceName = font.FaceName == QStringLiteral("Liberation Sans")
            ? QStringLiteral("Liberation Serif")
            : QStringLiteral("Liberation Sans");
        font.PointSize += 1;
        font.PitchFamily = font.PitchFamily == 34 ? 18 : 34;
        font.Italics = font.Italics != 0 ? 0 : 1;
        font.Underline = font.Underline != 0 ? 0 : 1;
        font.Bold = font.Bold != 0 ? 0 : 1;
    }
    void Layout(LABELLAYOUT& l) override
    {
        // The list of addresses lets one loop raise each member by one. A member added to
        // LABELLAYOUT goes untested until it is named both here and in CKeyRecord::Layout.
        for (int* field :
            { &l.NumCols, &l.NumRows, &l.SizeX, &l.SizeY, &l.PitchX, &l.PitchY, &l.MarginsX, &l.MarginsY })
            *field += 1;
    }
};

// Returns a copy of the keys, so that a record taken before a change still holds the old values
// afterwards.
std::vector<std::pair<QString, QString>> Recorded(CReportSettings& settings)
{
    CKeyRecord record;
    settings.Walk(record);
    return record.m_keys;
}

using ReportCommandSettingsTest = ReportTest;

// Every command's settings come back from the file as the dialog handed
// them to be stored, every key of the section changed, its own keys among
// them.
TEST_F(ReportCommandSettingsTest, EveryKeyTheDialogStoresReadsBack)
{
    for (const ReportCommand& c : ReportCommandTable()) {
        SCOPED_TRACE(c.section);
        const std::unique_ptr<CReport> report = c.make();
        std::vector<std::pair<QString, QString>> before;
        std::vector<std::pair<QString, QString>> stored;
        // Starts from the services in force and replaces the dialog alone, so messages still reach
        // m_messages, which is checked at the end.
        ReportServices services = GetReportServices();
        services.editSettings
            = [&](const CReport&, CPrintDoc*, CReportSettings& values, const SettingsCommit& commit) {
                  // The order matters: one record before the change, one after it and before the
                  // commit, so that stored holds just what was handed over. The answer of the
                  // commit becomes the answer of the dialog.
                  before = Recorded(values);
                  CKeyChanger changer;
                  values.Walk(changer);
                  stored = Recorded(values);
                  return commit(values);
              };
        // The old services go back before the first ASSERT, which would leave the function at
        // once. The replacement refers to locals of this loop and must not outlive them.
        const ReportServices previous = SetReportServices(services);
        const bool written = report->EditSettings(nullptr);
        SetReportServices(previous);
        ASSERT_TRUE(written);

        // The counts must agree first, because the loop below uses one index for both lists. The
        // check for an empty list keeps a section without keys from passing with nothing compared.
        ASSERT_EQ(before.size(), stored.size());
        ASSERT_FALSE(stored.empty());
        // A key left unchanged would prove nothing, since its old or default value could read back
        // equal without having been stored.
        for (size_t i = 0; i < stored.size(); ++i)
            EXPECT_NE(stored[i].second, before[i].second) << stored[i].first.toStdString();
        const std::unique_ptr<CReportSettings> readBack = report->ReadSettings();
        EXPECT_EQ(Recorded(*readBack), stored);
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

// Every report command builds the report it names, finds its settings dialog
// through the same table, and is found again by its identifier and section.
TEST(ReportCommandsTest, EachCommandNamesItsReportSectionAndDialogOnce)
{
    // The table and its entries are held by reference, because the lookups below are compared with
    // the address of the entry itself.
    const std::vector<ReportCommand>& table = ReportCommandTable();
    ASSERT_FALSE(table.empty());
    QSet<int> ids;
    QSet<QString> sections;
    for (const ReportCommand& c : table) {
        SCOPED_TRACE(c.section);
        // Looked up before it is inserted, so a second entry with the same identifier fails here;
        // the section is handled alike.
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
    // A lookup that matches no entry answers null.
    EXPECT_EQ(FindReportCommand(0), nullptr);
    EXPECT_EQ(FindReportCommandForSection(QStringLiteral("NoSuchReport")), nullptr);
}

TEST(ReportCommandsTest, PlanningWindowsAndLandscapeAreMarkedWhereTheyBelong)
{
    // Sets are compared, so the order of the table plays no part. A command that gains or loses a
    // mark needs the lists below changed with it.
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
    // Accepts whatever it gets, so a false answer from the run below cannot come from the commit.
    const SettingsCommit commit = [](const CReportSettings&) { return true; };
    // Shown() is compared with exact counts below, so what earlier tests left behind is cleared
    // first.
    CThankYouReportDlg::Seam::Clear();

    // A plain base object, not the type the thank-you dialog binds. The print target is set to a
    // known value so that a write to it would be noticed.
    CReportSettings plain(DefaultReportFont(10));
    plain.m_nPrintTo = PrintToRtf;
    EXPECT_FALSE(thanks->dialog.takes(plain));
    EXPECT_FALSE(thanks->dialog.run(nullptr, plain, commit));
    EXPECT_EQ(CThankYouReportDlg::Seam::Shown(), 0);
    EXPECT_EQ(plain.m_nPrintTo, PrintToRtf);

    // Its own type opens it; OK hands the chosen values back.
    CThankYouSettings own;
    // The script is queued first and runs when the dialog is shown; its return value ends the
    // dialog.
    CThankYouReportDlg::Seam::Push([](CThankYouReportDlg& dlg) {
        dlg.control(CReportSettingsDlg::IDC_PRINT_TEXT)->click();
        dlg.okButton()->click();
        return dlg.result();
    });
    EXPECT_TRUE(thanks->dialog.run(nullptr, own, commit));
    // The count is 1, not 2, because the refused run above never showed the dialog.
    EXPECT_EQ(CThankYouReportDlg::Seam::Shown(), 1);
    EXPECT_EQ(own.m_nPrintTo, PrintToText);
}

} // namespace
