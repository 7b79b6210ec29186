/*
 * Ties each report command to what is needed to run it: a settings section, a function that makes
 * the report and one that runs its settings dialog. ReportCommandTable holds the rows, and two
 * finders look a row up by command id or by section name. The functions come from templates, so
 * every row offers the same signatures whatever its report and dialog classes are, and a caller
 * needs to know neither. A new report can be found by either key once it has a row here.
 */
#include "reports/ReportCommands.h"

#include "platform/windowing/WindowPlacement.h"
#include "reports/AddressListReport.h"
#include "reports/AddressListReportDlg.h"
#include "reports/AssignmentsReport.h"
#include "reports/AssignmentsReportDlg.h"
#include "reports/BudgetListReport.h"
#include "reports/BudgetListReportDlg.h"
#include "reports/CertificateReport.h"
#include "reports/CertificateReportDlg.h"
#include "reports/CommitteeListReport.h"
#include "reports/CommitteeListReportDlg.h"
#include "reports/EvaluationReport.h"
#include "reports/EvaluationReportDlg.h"
#include "reports/ExpensesListReport.h"
#include "reports/ExpensesListReportDlg.h"
#include "reports/FamilyDirectoryReport.h"
#include "reports/FamilyDirectoryReportDlg.h"
#include "reports/IncomeListReport.h"
#include "reports/IncomeListReportDlg.h"
#include "reports/InvitationReport.h"
#include "reports/InvitationReportDlg.h"
#include "reports/MailLabelsReport.h"
#include "reports/MailLabelsReportDlg.h"
#include "reports/NameTagsReport.h"
#include "reports/NameTagsReportDlg.h"
#include "reports/PhoneListReport.h"
#include "reports/PhoneListReportDlg.h"
#include "reports/RegistrationReport.h"
#include "reports/RegistrationReportDlg.h"
#include "reports/ReportCommandIds.h"
#include "reports/ScheduleReport.h"
#include "reports/ScheduleReportDlg.h"
#include "reports/ShoppingListReport.h"
#include "reports/ShoppingListReportDlg.h"
#include "reports/SurveyReport.h"
#include "reports/SurveyReportDlg.h"
#include "reports/ThankYouReport.h"
#include "reports/ThankYouReportDlg.h"
#include "reports/TriFoldReport.h"
#include "reports/TriFoldReportDlg.h"

#include <QDialog>

#include <memory>

namespace {

// Returning the base pointer gives the makers of all report classes one signature, so they fit the
// same field of a row. The report class must have a constructor without arguments.
template <class Report> std::unique_ptr<CReport> Make()
{
    return std::make_unique<Report>();
}

// A report's settings dialog on its values: they go in, the dialog's commit
// stores what the user chose, and on OK the values come back.
template <class Dialog>
bool RunSettingsDialog(CPrintDoc* doc, CReportSettings& values, const SettingsCommit& commit)
{
    Dialog dlg(DialogOwner());
    dlg.m_pDoc = doc;
    dlg.SetValues(values);
    // The commit holds references to the dialog, the values and the caller's commit, so it must
    // not be kept beyond this call; it is stored in the dialog, which ends with the function.
    dlg.m_commit = [&dlg, &values, &commit] {
        // The choice is taken into a clone, so a commit that fails, or a Cancel after it, leaves
        // the caller's values as they were. Starting from the clone also keeps whatever TakeValues
        // does not set.
        const std::unique_ptr<CReportSettings> chosen = values.Clone();
        dlg.TakeValues(*chosen);
        return commit(*chosen);
    };
    // On any result but Accepted the values stay untouched, and false tells the caller that
    // nothing was taken over.
    if (dlg.DoModal() != QDialog::Accepted)
        return false;
    // The commit wrote its own clone, so the chosen values are taken once more, this time into the
    // caller's object.
    dlg.TakeValues(values);
    return true;
}

} // namespace

const std::vector<ReportCommand>& ReportCommandTable()
{
    using namespace cmd;
    // Built on the first call and constant from then on, so the row addresses the finders return
    // stay good until the program ends. The invitation and the reminder share one report class and
    // one dialog class; their rows differ in command, section and maker, and the reminder's comes
    // from CInvitationReport::MakeReminder instead of Make.
    static const std::vector<ReportCommand> commands = {
        { ID_REPORT_ADDRESS_LIST, CAddressListReport::kSection, Make<CAddressListReport>,
            RunSettingsDialog<CAddressListReportDlg>, false, false },
        { ID_REPORT_PHONE_LIST, CPhoneListReport::kSection, Make<CPhoneListReport>,
            RunSettingsDialog<CPhoneListReportDlg>, false, false },
        { ID_REPORT_LABELS, CMailLabelsReport::kSection, Make<CMailLabelsReport>,
            RunSettingsDialog<CMailLabelsReportDlg>, false, false },
        { ID_REPORT_TRIFOLD, CTriFoldReport::kSection, Make<CTriFoldReport>,
            RunSettingsDialog<CTriFoldReportDlg>, false, false },
        { ID_REPORT_DIRECTORY, CFamilyDirectoryReport::kSection, Make<CFamilyDirectoryReport>,
            RunSettingsDialog<CFamilyDirectoryReportDlg>, false, false },
        { ID_REPORT_INVITATION, CInvitationReport::kInvitation, Make<CInvitationReport>,
            RunSettingsDialog<CInvitationReportDlg>, false, false },
        { ID_REPORT_REMINDER, CInvitationReport::kReminder, CInvitationReport::MakeReminder,
            RunSettingsDialog<CInvitationReportDlg>, false, false },
        { ID_REPORT_SURVEY, CSurveyReport::kSection, Make<CSurveyReport>, RunSettingsDialog<CSurveyReportDlg>,
            false, false },
        { ID_REPORT_THANKS, CThankYouReport::kSection, Make<CThankYouReport>,
            RunSettingsDialog<CThankYouReportDlg>, false, false },
        { ID_REPORT_SCHEDULE, CScheduleReport::kSection, Make<CScheduleReport>,
            RunSettingsDialog<CScheduleReportDlg>, false, true },
        { ID_REPORT_ASSIGNMENTS, CAssignmentsReport::kSection, Make<CAssignmentsReport>,
            RunSettingsDialog<CAssignmentsReportDlg>, false, true },
        { ID_REPORT_COMMITTEE, CCommitteeListReport::kSection, Make<CCommitteeListReport>,
            RunSettingsDialog<CCommitteeListReportDlg>, false, true },
        { ID_REPORT_BUDGET, CBudgetListReport::kSection, Make<CBudgetListReport>,
            RunSettingsDialog<CBudgetListReportDlg>, false, true },
        { ID_REPORT_EXPENSES, CExpensesListReport::kSection, Make<CExpensesListReport>,
            RunSettingsDialog<CExpensesListReportDlg>, false, true },
        { ID_REPORT_INCOME, CIncomeListReport::kSection, Make<CIncomeListReport>,
            RunSettingsDialog<CIncomeListReportDlg>, false, true },
        { ID_REPORT_SHOPPING, CShoppingListReport::kSection, Make<CShoppingListReport>,
            RunSettingsDialog<CShoppingListReportDlg>, false, true },
        { ID_REPORT_SIGNIN, CRegistrationReport::kSection, Make<CRegistrationReport>,
            RunSettingsDialog<CRegistrationReportDlg>, false, false },
        { ID_REPORT_NAMETAGS, CNameTagsReport::kSection, Make<CNameTagsReport>,
            RunSettingsDialog<CNameTagsReportDlg>, false, false },
        { ID_REPORT_CERTIFICATES, CCertificateReport::kSection, Make<CCertificateReport>,
            RunSettingsDialog<CCertificateReportDlg>, true, false },
        { ID_REPORT_EVALUATION, CEvaluationReport::kSection, Make<CEvaluationReport>,
            RunSettingsDialog<CEvaluationReportDlg>, false, false },
    };
    return commands;
}

const ReportCommand* FindReportCommand(int nId)
{
    // The loop variable has to stay a reference: its address is returned, and that of a copy would
    // be dangling. An id without a row gives null, which the caller must test for.
    for (const ReportCommand& c : ReportCommandTable())
        if (c.nId == nId)
            return &c;
    return nullptr;
}

const ReportCommand* FindReportCommandForSection(const QString& section)
{
    // The comparison is exact, case included: "PhoneList" finds the phone list, "phonelist" gives
    // null. Should two rows ever share a section, the earlier one would be returned, so each
    // section should stand in one row.
    for (const ReportCommand& c : ReportCommandTable())
        if (section == QLatin1String(c.section))
            return &c;
    return nullptr;
}
