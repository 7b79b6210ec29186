/*
 * Connects the report code to the user interface. InstallReportUi fills ReportServices with
 * functions that open dialogs and message boxes, finding a report's settings dialog through the
 * command table by its section. LaunchReport gives the launcher a new document and a function that
 * shows it in the preview.
 */
#include "reports/ui/ReportUi.h"

#include "controls/CWaitDlg.h"
#include "controls/KfMessageBox.h"
#include "platform/windowing/WindowPlacement.h"
#include "print/PreviewWnd.h"
#include "print/PrintDoc.h"
#include "print/PrintUi.h"
#include "records/ui/MarkSelect.h"
#include "reports/ui/ReportCommands.h"

namespace {

class CWaitDlgReportWait : public CReportWait {
public:
    bool Step(const QString& status) override { return m_dlg.Step(status); }
    void Close() override { m_dlg.Close(); }

private:
    CWaitDlg m_dlg;
};

} // namespace

void InstallReportUi()
{
    ReportServices s;
    s.editSettings
        = [](const CReport& report, CPrintDoc* doc, CReportSettings& values, const SettingsCommit& commit) {
              const ReportCommand* command = FindReportCommandForSection(report.Section());
              // A section without a command, or a command without a dialog, answers false, as a
              // cancelled dialog does.
              return command && command->dialog && command->dialog.run(doc, values, commit);
          };
    s.selectFamilies = [](const QString& prompt) { return SelectFamilies(prompt); };
    s.selectIndividuals = [](const QString& prompt) { return SelectIndividuals(prompt); };
    s.openWait = [] { return std::make_unique<CWaitDlgReportWait>(); };
    s.message = [](const QString& text) { KfMessageBox::AfxMessageBox(text); };
    SetReportServices(std::move(s));
}

LaunchResult LaunchReport(QWidget* mainWindow, const ReportLaunch& launch)
{
    return RunReportLauncher(NewDefaultPrintDoc(), launch, [mainWindow](std::unique_ptr<CPrintDoc> doc) {
        CPreviewWnd* preview = CreatePreview(std::move(doc), mainWindow);
        // The document has already been moved into CreatePreview; false tells the launcher that no
        // preview opened.
        if (!preview)
            return false;
        preview->showMaximized();
        return true;
    });
}
