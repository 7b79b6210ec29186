/*
 * Connects the reports to real windows: it supplies the settings dialogs, selection lists, wait
 * dialog and message box behind ReportServices, and starts a report from the main window.
 * InstallReportUi has to run before a report is launched, since until then the settings step
 * answers Cancel. When a report asks for its settings, its section name picks a dialog from a map,
 * and that dialog edits and commits the values. LaunchReport gives RunReportLauncher a new
 * document and a callback that opens the preview.
 */
#include "reports/ReportUi.h"

#include "controls/CWaitDlg.h"
#include "controls/KfMessageBox.h"
#include "platform/windowing/WindowPlacement.h"
#include "print/PreviewWnd.h"
#include "print/PrintDoc.h"
#include "print/PrintUi.h"
#include "records/MarkSelect.h"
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


#include <map>

namespace {

// Holds the dialog by value, so releasing the CReportWait destroys the dialog even if Close was
// not called.
class CWaitDlgReportWait : public CReportWait {
public:
    bool Step(const QString& status) override { return m_dlg.Step(status); }
    void Close() override { m_dlg.Close(); }

private:
    CWaitDlg m_dlg;
};

using SettingsDialogRunner = std::function<bool(CPrintDoc*, CReportSettings&, const SettingsCommit&)>;

// A report's settings dialog on its values: they go in, the dialog's commit
// stores what the user chose, and on OK the values come back.
template <class Dialog>
bool RunSettingsDialog(CPrintDoc* doc, CReportSettings& values, const SettingsCommit& commit)
{
    Dialog dlg(DialogOwner());
    // The document, values and commit function are all set before DoModal, because it returns only
    // once the user has finished.
    dlg.m_pDoc = doc;
    dlg.SetValues(values);
    // Captures by reference, which holds because the function is stored in dlg itself and the
    // other two outlive this call. It must not be copied out and called later.
    dlg.m_commit = [&dlg, &values, &commit] {
        // The choice goes into a clone, so values stays untouched when commit refuses it or the
        // user then cancels. The clone has the real settings class and keeps whatever TakeValues
        // does not set, so commit receives a complete set.
        const std::unique_ptr<CReportSettings> chosen = values.Clone();
        dlg.TakeValues(*chosen);
        return commit(*chosen);
    };
    if (dlg.DoModal() != QDialog::Accepted)
        return false;
    // The clone given to commit is gone by now, so the accepted choice is taken a second time,
    // into the caller's own object.
    dlg.TakeValues(values);
    return true;
}

// Keyed by the name that a report's Section returns. A new report needs an entry here, or its
// settings step counts as cancelled.
const std::map<QString, SettingsDialogRunner>& SettingsDialogs()
{
    // Built once, at the first request. The invitation and the reminder are two sections that
    // share one dialog class, so each has its own entry.
    static const std::map<QString, SettingsDialogRunner> dialogs = {
        { QString::fromLatin1(CAddressListReport::kSection), RunSettingsDialog<CAddressListReportDlg> },
        { QString::fromLatin1(CFamilyDirectoryReport::kSection),
            RunSettingsDialog<CFamilyDirectoryReportDlg> },
        { QString::fromLatin1(CMailLabelsReport::kSection), RunSettingsDialog<CMailLabelsReportDlg> },
        { QString::fromLatin1(CNameTagsReport::kSection), RunSettingsDialog<CNameTagsReportDlg> },
        { QString::fromLatin1(CPhoneListReport::kSection), RunSettingsDialog<CPhoneListReportDlg> },
        { QString::fromLatin1(CAssignmentsReport::kSection), RunSettingsDialog<CAssignmentsReportDlg> },
        { QString::fromLatin1(CBudgetListReport::kSection), RunSettingsDialog<CBudgetListReportDlg> },
        { QString::fromLatin1(CCommitteeListReport::kSection), RunSettingsDialog<CCommitteeListReportDlg> },
        { QString::fromLatin1(CExpensesListReport::kSection), RunSettingsDialog<CExpensesListReportDlg> },
        { QString::fromLatin1(CIncomeListReport::kSection), RunSettingsDialog<CIncomeListReportDlg> },
        { QString::fromLatin1(CScheduleReport::kSection), RunSettingsDialog<CScheduleReportDlg> },
        { QString::fromLatin1(CShoppingListReport::kSection), RunSettingsDialog<CShoppingListReportDlg> },
        { QString::fromLatin1(CTriFoldReport::kSection), RunSettingsDialog<CTriFoldReportDlg> },
        { QString::fromLatin1(CCertificateReport::kSection), RunSettingsDialog<CCertificateReportDlg> },
        { QString::fromLatin1(CSurveyReport::kSection), RunSettingsDialog<CSurveyReportDlg> },
        { QString::fromLatin1(CEvaluationReport::kSection), RunSettingsDialog<CEvaluationReportDlg> },
        { QString::fromLatin1(CRegistrationReport::kSection), RunSettingsDialog<CRegistrationReportDlg> },
        { QString::fromLatin1(CInvitationReport::kInvitation), RunSettingsDialog<CInvitationReportDlg> },
        { QString::fromLatin1(CInvitationReport::kReminder), RunSettingsDialog<CInvitationReportDlg> },
        { QString::fromLatin1(CThankYouReport::kSection), RunSettingsDialog<CThankYouReportDlg> },
    };
    return dialogs;
}

} // namespace

void InstallReportUi()
{
    ReportServices s;
    s.editSettings
        = [](const CReport& report, CPrintDoc* doc, CReportSettings& values, const SettingsCommit& commit) {
              const auto& dialogs = SettingsDialogs();
              const auto it = dialogs.find(report.Section());
              // The end test comes first, so an unknown section gives false, the same answer as
              // Cancel, and the end iterator is not dereferenced.
              return it != dialogs.end() && it->second(doc, values, commit);
          };
    s.selectFamilies = [](const QString& prompt) { return SelectFamilies(prompt); };
    s.selectIndividuals = [](const QString& prompt) { return SelectIndividuals(prompt); };
    s.openWait = [] { return std::make_unique<CWaitDlgReportWait>(); };
    s.message = [](const QString& text) { KfMessageBox::AfxMessageBox(text); };
    // The previous services are returned and dropped here, so this call offers no way back to
    // them.
    SetReportServices(std::move(s));
}

LaunchResult LaunchReport(QWidget* mainWindow, const ReportLaunch& launch)
{
    // The callback is reached only after a build that succeeded without engine errors; cancelled
    // and file-only runs end before it.
    return RunReportLauncher(
        NewDefaultPrintDoc(), launch, [mainWindow](std::unique_ptr<CPrintDoc> doc) {
            // Ownership of the document leaves the launcher here, whether or not a window results.
            // A null preview returns false, which the launcher reports as PreviewFailed.
            CPreviewWnd* preview = CreatePreview(std::move(doc), mainWindow);
            if (!preview)
                return false;
            preview->showMaximized();
            return true;
        });
}
