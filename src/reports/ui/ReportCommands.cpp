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
#include <QtGlobal>

#include <memory>
#include <typeinfo>

namespace {

template <class Report> std::unique_ptr<CReport> Make()
{
    return std::make_unique<Report>();
}

// Whether the values are exactly of the settings type the dialog binds.
template <class Dialog> bool TakesSettings(const CReportSettings& values)
{
    return typeid(values) == typeid(typename Dialog::Settings);
}

// A report's settings dialog on a working copy of its values: the dialog
// binds its controls to the copy, its commit stores the copy, and on OK the
// copy becomes the values.  Values of another type than the dialog's are a
// wrong pairing of report and dialog: the dialog does not open.
template <class Dialog>
bool RunSettingsDialog(CPrintDoc* doc, CReportSettings& values, const SettingsCommit& commit)
{
    using Settings = typename Dialog::Settings;
    if (!TakesSettings<Dialog>(values)) {
        qCritical("The settings dialog %s cannot take settings of type %s", typeid(Dialog).name(),
            typeid(values).name());
        return false;
    }
    // The exact type was checked above.
    auto& own = static_cast<Settings&>(values);
    Settings working = own;
    Dialog dlg(working, DialogOwner());
    dlg.m_pDoc = doc;
    dlg.m_commit = [&working, &commit] { return commit(working); };
    if (dlg.DoModal() != QDialog::Accepted)
        return false;
    own = working;
    return true;
}

template <class Dialog> SettingsDialog DialogOf()
{
    return { RunSettingsDialog<Dialog>, TakesSettings<Dialog> };
}

} // namespace

const std::vector<ReportCommand>& ReportCommandTable()
{
    using namespace cmd;
    static const std::vector<ReportCommand> commands = {
        { ID_REPORT_ADDRESS_LIST, CAddressListReport::kSection, Make<CAddressListReport>,
            DialogOf<CAddressListReportDlg>(), false, false },
        { ID_REPORT_PHONE_LIST, CPhoneListReport::kSection, Make<CPhoneListReport>,
            DialogOf<CPhoneListReportDlg>(), false, false },
        { ID_REPORT_LABELS, CMailLabelsReport::kSection, Make<CMailLabelsReport>,
            DialogOf<CMailLabelsReportDlg>(), false, false },
        { ID_REPORT_TRIFOLD, CTriFoldReport::kSection, Make<CTriFoldReport>, DialogOf<CTriFoldReportDlg>(),
            false, false },
        { ID_REPORT_DIRECTORY, CFamilyDirectoryReport::kSection, Make<CFamilyDirectoryReport>,
            DialogOf<CFamilyDirectoryReportDlg>(), false, false },
        { ID_REPORT_INVITATION, CInvitationReport::kInvitation, Make<CInvitationReport>,
            DialogOf<CInvitationReportDlg>(), false, false },
        { ID_REPORT_REMINDER, CInvitationReport::kReminder, CInvitationReport::MakeReminder,
            DialogOf<CInvitationReportDlg>(), false, false },
        { ID_REPORT_SURVEY, CSurveyReport::kSection, Make<CSurveyReport>, DialogOf<CSurveyReportDlg>(), false,
            false },
        { ID_REPORT_THANKS, CThankYouReport::kSection, Make<CThankYouReport>, DialogOf<CThankYouReportDlg>(),
            false, false },
        { ID_REPORT_SCHEDULE, CScheduleReport::kSection, Make<CScheduleReport>,
            DialogOf<CScheduleReportDlg>(), false, true },
        { ID_REPORT_ASSIGNMENTS, CAssignmentsReport::kSection, Make<CAssignmentsReport>,
            DialogOf<CAssignmentsReportDlg>(), false, true },
        { ID_REPORT_COMMITTEE, CCommitteeListReport::kSection, Make<CCommitteeListReport>,
            DialogOf<CCommitteeListReportDlg>(), false, true },
        { ID_REPORT_BUDGET, CBudgetListReport::kSection, Make<CBudgetListReport>,
            DialogOf<CBudgetListReportDlg>(), false, true },
        { ID_REPORT_EXPENSES, CExpensesListReport::kSection, Make<CExpensesListReport>,
            DialogOf<CExpensesListReportDlg>(), false, true },
        { ID_REPORT_INCOME, CIncomeListReport::kSection, Make<CIncomeListReport>,
            DialogOf<CIncomeListReportDlg>(), false, true },
        { ID_REPORT_SHOPPING, CShoppingListReport::kSection, Make<CShoppingListReport>,
            DialogOf<CShoppingListReportDlg>(), false, true },
        { ID_REPORT_SIGNIN, CRegistrationReport::kSection, Make<CRegistrationReport>,
            DialogOf<CRegistrationReportDlg>(), false, false },
        { ID_REPORT_NAMETAGS, CNameTagsReport::kSection, Make<CNameTagsReport>,
            DialogOf<CNameTagsReportDlg>(), false, false },
        { ID_REPORT_CERTIFICATES, CCertificateReport::kSection, Make<CCertificateReport>,
            DialogOf<CCertificateReportDlg>(), true, false },
        { ID_REPORT_EVALUATION, CEvaluationReport::kSection, Make<CEvaluationReport>,
            DialogOf<CEvaluationReportDlg>(), false, false },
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
