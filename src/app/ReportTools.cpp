#include "app/ReportTools.h"

#include "app/CommandIds.h"
#include "app/ToolRegistry.h"
#include "records/PlanningPrint.h"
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
#include "reports/ReportUi.h"
#include "reports/ScheduleReport.h"
#include "reports/ShoppingListReport.h"
#include "reports/SurveyReport.h"
#include "reports/ThankYouReport.h"
#include "reports/TriFoldReport.h"

namespace {

template <class Report> std::unique_ptr<CReport> Make()
{
    return std::make_unique<Report>();
}

struct REPORTCOMMAND {
    int nId;
    const char* section;
    ReportFactory make; // empty until the report is there
    bool landscape = false;
};

const std::vector<REPORTCOMMAND>& ReportCommands()
{
    using namespace cmd;
    static const std::vector<REPORTCOMMAND> commands = {
        { ID_REPORT_ADDRESS_LIST, "AddressList", Make<CAddressListReport> },
        { ID_REPORT_PHONE_LIST, "PhoneList", Make<CPhoneListReport> },
        { ID_REPORT_LABELS, "MailLabels", Make<CMailLabelsReport> },
        { ID_REPORT_TRIFOLD, "TriFold", Make<CTriFoldReport> },
        { ID_REPORT_DIRECTORY, "FamilyDirectory", Make<CFamilyDirectoryReport> },
        { ID_REPORT_INVITATION, "Invitation", Make<CInvitationReport> },
        { ID_REPORT_REMINDER, "Invitation", CInvitationReport::MakeReminder },
        { ID_REPORT_SURVEY, "Survey", Make<CSurveyReport> },
        { ID_REPORT_THANKS, "ThankYou", Make<CThankYouReport> },
        { ID_REPORT_SCHEDULE, "Schedule", Make<CScheduleReport> },
        { ID_REPORT_ASSIGNMENTS, "Assignments", Make<CAssignmentsReport> },
        { ID_REPORT_COMMITTEE, "CommitteeList", Make<CCommitteeListReport> },
        { ID_REPORT_BUDGET, "BudgetList", Make<CBudgetListReport> },
        { ID_REPORT_EXPENSES, "ExpensesList", Make<CExpensesListReport> },
        { ID_REPORT_INCOME, "IncomeList", Make<CIncomeListReport> },
        { ID_REPORT_SHOPPING, "ShoppingList", Make<CShoppingListReport> },
        { ID_REPORT_SIGNIN, "Registration", Make<CRegistrationReport> },
        { ID_REPORT_NAMETAGS, "NameTags", Make<CNameTagsReport> },
        { ID_REPORT_CERTIFICATES, "Certificate", Make<CCertificateReport>, true },
        { ID_REPORT_EVALUATION, "Evaluation", Make<CEvaluationReport> },
    };
    return commands;
}

// The reports behind the planning windows' Print buttons.
constexpr const char* kPlanningSections[] = { "CommitteeList", "Assignments", "Schedule", "BudgetList",
    "ExpensesList", "IncomeList", "ShoppingList" };

const REPORTCOMMAND* FindSection(const QString& section)
{
    if (std::none_of(std::begin(kPlanningSections), std::end(kPlanningSections),
            [&section](const char* s) { return section == QLatin1String(s); }))
        return nullptr;
    for (const REPORTCOMMAND& c : ReportCommands())
        if (section == QLatin1String(c.section) && c.make)
            return &c;
    return nullptr;
}

} // namespace

void RegisterReportTools()
{
    InstallReportUi();
    for (const REPORTCOMMAND& c : ReportCommands()) {
        if (!c.make)
            continue;
        const ReportLaunch launch { c.make, c.landscape };
        CToolRegistry::Register(
            c.nId, [launch](CToolContext& context) { LaunchReport(context.ParentWindow(), launch); });
    }
    SetPlanningReportLauncher(
        [](QWidget* parent, const QString& section) { LaunchReportForSection(parent, section); });
}

bool HasReportForSection(const QString& section)
{
    return FindSection(section) != nullptr;
}

bool LaunchReportForSection(QWidget* parent, const QString& section)
{
    const REPORTCOMMAND* c = FindSection(section);
    if (!c)
        return false;
    LaunchReport(parent, ReportLaunch { c->make, c->landscape });
    return true;
}
