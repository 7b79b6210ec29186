/*
 * Ties each report to its menu command, factory and settings dialog in one table, with lookups by
 * menu identifier and by settings section. The templates reduce a report class to a factory and a
 * dialog class to a type check and a modal run, so the table can treat different dialog types
 * alike. A run goes from the check to a working copy, then the dialog, the commit and the copy
 * back. Both lookups return pointers into the table.
 */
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

// The report is default-constructed and returned as its base, so the instances for all report
// classes share one signature and fit the make field. The reminder row supplies
// CInvitationReport::MakeReminder instead.
template <class Report> std::unique_ptr<CReport> Make()
{
    return std::make_unique<Report>();
}

// Whether the values are exactly of the settings type the dialog binds.
template <class Dialog> bool TakesSettings(const CReportSettings& values)
{
    // The types must match exactly; a derived class does not pass. CPhoneListReportDlg inherits
    // Settings = CReportSettings, yet it refuses a CNameTagSettings: the working copy in
    // RunSettingsDialog would be a plain CReportSettings and lose the name tag fields.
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
    // The check must come before the cast below, since static_cast does not verify the type and
    // using a wrong one would be undefined behaviour.
    if (!TakesSettings<Dialog>(values)) {
        qCritical("The settings dialog %s cannot take settings of type %s", typeid(Dialog).name(),
            typeid(values).name());
        // The caller gets the same false as for Cancel; the log line alone tells the two apart.
        return false;
    }
    // The exact type was checked above.
    auto& own = static_cast<Settings&>(values);
    // The copy is what lets Cancel undo a font choice: CReportSettingsDlg::OnFont writes the
    // chosen font into the bound settings at once, without waiting for OK. It is declared before
    // the dialog and so destroyed after it, which keeps the dialog's reference valid.
    Settings working = own;
    Dialog dlg(working, DialogOwner());
    // The document serves the page layout button, which does nothing while m_pDoc is null, so it
    // is set before the modal run.
    dlg.m_pDoc = doc;
    // CReportSettingsDlg::accept() moves the controls into working before it calls this, so the
    // commit sees what the user entered; false keeps the dialog open. Both captured references
    // outlive the modal run. The lambda itself is not empty, so accept() does not skip it, and
    // commit must be callable.
    dlg.m_commit = [&working, &commit] { return commit(working); };
    if (dlg.DoModal() != QDialog::Accepted)
        return false;
    // The commit has already succeeded here. If it fails and the user then cancels, the test above
    // returns first and own is not overwritten.
    own = working;
    return true;
}

// One Dialog parameter fills both members, so the type check and the run cannot come from
// different dialogs.
template <class Dialog> SettingsDialog DialogOf()
{
    return { RunSettingsDialog<Dialog>, TakesSettings<Dialog> };
}

} // namespace

// Row order shows in the Reports menu: moving a row moves its item, and groupStart belongs on the
// first row of a group, such as Invitation, or the separator lands elsewhere.
const std::vector<ReportCommand>& ReportCommandTable()
{
    using namespace cmd;
    // Built once, on the first call, and const afterwards, so pointers to its rows stay valid
    // until static objects are destroyed. Fields a row leaves out keep the defaults of
    // ReportCommand: the address list row is neither landscape nor a planning window report.
    // Initializers must follow the field order of the struct. Identifiers and sections must be
    // unique, because the lookups stop at the first match.
    static const std::vector<ReportCommand> commands = {
        { .nId = ID_REPORT_ADDRESS_LIST,
            .section = CAddressListReport::kSection,
            .make = Make<CAddressListReport>,
            .dialog = DialogOf<CAddressListReportDlg>(),
            .menuText = "Address list",
            .prompt = "Print an address list" },
        { .nId = ID_REPORT_PHONE_LIST,
            .section = CPhoneListReport::kSection,
            .make = Make<CPhoneListReport>,
            .dialog = DialogOf<CPhoneListReportDlg>(),
            .menuText = "Phone list",
            .prompt = "Print a phone list" },
        { .nId = ID_REPORT_LABELS,
            .section = CMailLabelsReport::kSection,
            .make = Make<CMailLabelsReport>,
            .dialog = DialogOf<CMailLabelsReportDlg>(),
            .menuText = "Mailing labels",
            .prompt = "Print mailing labels" },
        { .nId = ID_REPORT_TRIFOLD,
            .section = CTriFoldReport::kSection,
            .make = Make<CTriFoldReport>,
            .dialog = DialogOf<CTriFoldReportDlg>(),
            .menuText = "Tri-fold addresses",
            .prompt = "Print addresses and return address on the back of mailings" },
        { .nId = ID_REPORT_DIRECTORY,
            .section = CFamilyDirectoryReport::kSection,
            .make = Make<CFamilyDirectoryReport>,
            .dialog = DialogOf<CFamilyDirectoryReportDlg>(),
            .menuText = "Family directory",
            .prompt = "Print a Family Directory" },
        { .nId = ID_REPORT_INVITATION,
            .section = CInvitationReport::kInvitation,
            .make = Make<CInvitationReport>,
            .dialog = DialogOf<CInvitationReportDlg>(),
            .menuText = "Invitation",
            .prompt = "Create a reunion invitation",
            .groupStart = true },
        { .nId = ID_REPORT_REMINDER,
            .section = CInvitationReport::kReminder,
            .make = CInvitationReport::MakeReminder,
            .dialog = DialogOf<CInvitationReportDlg>(),
            .menuText = "Reminder",
            .prompt = "Send a reminder to your family" },
        { .nId = ID_REPORT_SURVEY,
            .section = CSurveyReport::kSection,
            .make = Make<CSurveyReport>,
            .dialog = DialogOf<CSurveyReportDlg>(),
            .menuText = "Survey",
            .prompt = "Create a survey to send to your family" },
        { .nId = ID_REPORT_THANKS,
            .section = CThankYouReport::kSection,
            .make = Make<CThankYouReport>,
            .dialog = DialogOf<CThankYouReportDlg>(),
            .menuText = "Thank You Notes",
            .prompt = "Print a thank you note" },
        { .nId = ID_REPORT_SCHEDULE,
            .section = CScheduleReport::kSection,
            .make = Make<CScheduleReport>,
            .dialog = DialogOf<CScheduleReportDlg>(),
            .planningWindow = true,
            .menuText = "Schedule",
            .prompt = "Print a schedule of meals and activities",
            .groupStart = true },
        { .nId = ID_REPORT_ASSIGNMENTS,
            .section = CAssignmentsReport::kSection,
            .make = Make<CAssignmentsReport>,
            .dialog = DialogOf<CAssignmentsReportDlg>(),
            .planningWindow = true,
            .menuText = "Assignments",
            .prompt = "Print a list of assignments" },
        { .nId = ID_REPORT_COMMITTEE,
            .section = CCommitteeListReport::kSection,
            .make = Make<CCommitteeListReport>,
            .dialog = DialogOf<CCommitteeListReportDlg>(),
            .planningWindow = true,
            .menuText = "Committee members",
            .prompt = "Print the list of committee members" },
        { .nId = ID_REPORT_BUDGET,
            .section = CBudgetListReport::kSection,
            .make = Make<CBudgetListReport>,
            .dialog = DialogOf<CBudgetListReportDlg>(),
            .planningWindow = true,
            .menuText = "Budget",
            .prompt = "Print the budget and amount spent in each category",
            .groupStart = true },
        { .nId = ID_REPORT_EXPENSES,
            .section = CExpensesListReport::kSection,
            .make = Make<CExpensesListReport>,
            .dialog = DialogOf<CExpensesListReportDlg>(),
            .planningWindow = true,
            .menuText = "Expense log",
            .prompt = "Print the expense log" },
        { .nId = ID_REPORT_INCOME,
            .section = CIncomeListReport::kSection,
            .make = Make<CIncomeListReport>,
            .dialog = DialogOf<CIncomeListReportDlg>(),
            .planningWindow = true,
            .menuText = "Income list",
            .prompt = "Print the income list" },
        { .nId = ID_REPORT_SHOPPING,
            .section = CShoppingListReport::kSection,
            .make = Make<CShoppingListReport>,
            .dialog = DialogOf<CShoppingListReportDlg>(),
            .planningWindow = true,
            .menuText = "Shopping list",
            .prompt = "Print the shopping list" },
        { .nId = ID_REPORT_SIGNIN,
            .section = CRegistrationReport::kSection,
            .make = Make<CRegistrationReport>,
            .dialog = DialogOf<CRegistrationReportDlg>(),
            .menuText = "Sign-in sheets",
            .prompt = "Print sign-in sheets",
            .groupStart = true },
        { .nId = ID_REPORT_NAMETAGS,
            .section = CNameTagsReport::kSection,
            .make = Make<CNameTagsReport>,
            .dialog = DialogOf<CNameTagsReportDlg>(),
            .menuText = "Nametags",
            .prompt = "Print nametags for reunion guests" },
        { .nId = ID_REPORT_CERTIFICATES,
            .section = CCertificateReport::kSection,
            .make = Make<CCertificateReport>,
            .dialog = DialogOf<CCertificateReportDlg>(),
            .landscape = true,
            .menuText = "Certificates",
            .prompt = "Print award certificates" },
        { .nId = ID_REPORT_EVALUATION,
            .section = CEvaluationReport::kSection,
            .make = Make<CEvaluationReport>,
            .dialog = DialogOf<CEvaluationReportDlg>(),
            .menuText = "Evaluation form",
            .prompt = "Print evaluation forms" },
    };
    return commands;
}

// Returns a pointer to the table's own row, which the caller must not delete. An identifier with
// no row gives null, so the result needs a test before use.
const ReportCommand* FindReportCommand(int nId)
{
    for (const ReportCommand& c : ReportCommandTable())
        if (c.nId == nId)
            return &c;
    return nullptr;
}

const ReportCommand* FindReportCommandForSection(const QString& section)
{
    // The comparison is case-sensitive, so a row must spell its section as the report's Section()
    // does, or the settings dialog is not found. Invitation and Reminder share one dialog class
    // and are told apart here by their section constants.
    for (const ReportCommand& c : ReportCommandTable())
        if (section == QLatin1String(c.section))
            return &c;
    return nullptr;
}
