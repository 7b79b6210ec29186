#include "reports/ui/ReportCommands.h"

#include "platform/windowing/WindowPlacement.h"
#include "reports/AddressListReport.h"
#include "reports/AssignmentsReport.h"
#include "reports/BudgetListReport.h"
#include "reports/CertificateReport.h"
#include "reports/CommitteeListReport.h"
#include "reports/EvaluationReport.h"
#include "reports/ExpensesListReport.h"
#include "reports/FamilyDirectoryReport.h"
#include "reports/IncomeListReport.h"
#include "reports/InvitationReport.h"
#include "reports/MailLabelsReport.h"
#include "reports/NameTagsReport.h"
#include "reports/PhoneListReport.h"
#include "reports/RegistrationReport.h"
#include "reports/ReportCommandIds.h"
#include "reports/ScheduleReport.h"
#include "reports/ShoppingListReport.h"
#include "reports/SurveyReport.h"
#include "reports/ThankYouReport.h"
#include "reports/TriFoldReport.h"
#include "reports/ui/AddressListReportDlg.h"
#include "reports/ui/AssignmentsReportDlg.h"
#include "reports/ui/BudgetListReportDlg.h"
#include "reports/ui/CertificateReportDlg.h"
#include "reports/ui/CommitteeListReportDlg.h"
#include "reports/ui/EvaluationReportDlg.h"
#include "reports/ui/ExpensesListReportDlg.h"
#include "reports/ui/FamilyDirectoryReportDlg.h"
#include "reports/ui/IncomeListReportDlg.h"
#include "reports/ui/InvitationReportDlg.h"
#include "reports/ui/MailLabelsReportDlg.h"
#include "reports/ui/NameTagsReportDlg.h"
#include "reports/ui/PhoneListReportDlg.h"
#include "reports/ui/RegistrationReportDlg.h"
#include "reports/ui/ScheduleReportDlg.h"
#include "reports/ui/ShoppingListReportDlg.h"
#include "reports/ui/SurveyReportDlg.h"
#include "reports/ui/ThankYouReportDlg.h"
#include "reports/ui/TriFoldReportDlg.h"

#include <QDialog>

#include <memory>

namespace {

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
    dlg.m_commit = [&dlg, &values, &commit] {
        const std::unique_ptr<CReportSettings> chosen = values.Clone();
        dlg.TakeValues(*chosen);
        return commit(*chosen);
    };
    if (dlg.DoModal() != QDialog::Accepted)
        return false;
    dlg.TakeValues(values);
    return true;
}

} // namespace

const std::vector<ReportCommand>& ReportCommandTable()
{
    using namespace cmd;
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
    for (const ReportCommand& c : ReportCommandTable())
        if (c.nId == nId)
            return &c;
    return nullptr;
}

const ReportCommand* FindReportCommandForSection(const QString& section)
{
    for (const ReportCommand& c : ReportCommandTable())
        if (section == QLatin1String(c.section))
            return &c;
    return nullptr;
}
