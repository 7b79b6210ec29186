/*
 * Connects printing to the desktop. InstallPrintUi fills the service table with real dialogs,
 * while RunPrintCommand turns the range dialog's answers into a flat list of page numbers and
 * gives it to PrintPageList under a progress dialog. A needed output file is settled before the
 * job starts, so cancelling there ends the command with no job begun.
 */
#include "print/PrintUi.h"

#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "platform/desktop/ShellOpen.h"
#include "platform/printer/DefaultPrinter.h"
#include "platform/windowing/WindowPlacement.h"
#include "print/PrintDoc.h"
#include "print/PrintLoop.h"
#include "print/PrintRangeDlg.h"
#include "print/PrintServices.h"
#include "print/PrintingDlg.h"
#include "util/PathUtil.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr const char* kJobFailed = "Could not start print job.";
constexpr const char* kJobNotFinished = "The print job could not be finished.";

} // namespace

std::unique_ptr<CPrintDoc> NewDefaultPrintDoc()
{
    return std::make_unique<CPrintDoc>(::GetDefaultPrinter());
}

void InstallPrintUi(ProfileIntReader profileInt)
{
    PrintServices s;
    s.askSaveFileName = [](const QString& title, const QString& filter, const QString& defaultExt) {
        return KfFileDialog::getSaveFileName(DialogOwner(), title, QString(), filter, defaultExt, false);
    };
    s.confirmReplace = [](const QString& path) {
        const QString text
            = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(GetFileName(path));
        // The second button, No, is the default, so a stray Enter keeps the existing file; a
        // result other than IDYES counts as refusal.
        return KfMessageBox::show(
                   DialogOwner(), text, QStringLiteral("Save As"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
            == IDYES;
    };
    s.message = [](const QString& text) { KfMessageBox::AfxMessageBox(text, MB_OK); };
    s.profileInt = std::move(profileInt);
    s.openFile = [](const QString& path) { ShellOpen(path); };
    SetPrintServices(std::move(s));
}

void RunPrintCommand(CPrintDoc& doc, QWidget* parent)
{
    CPrintRangeDlg range(parent);
    // DoModal sets the controls from these members, so they are filled in before it runs.
    range.m_nCurPage = doc.m_nCurPage;
    range.m_nPageCount = doc.m_nPageCount;
    range.m_nFromPage = 1;
    range.m_nToPage = doc.m_nPageCount;
    range.m_nRange = 0;
    if (range.DoModal() != QDialog::Accepted)
        return;
    // Copies are part of the sequence, so the job itself is sent as a single copy.
    const std::vector<int> pages = PrintPageSequence(
        range.m_nFromPage, range.m_nToPage, static_cast<PageFilter>(range.m_nFilter), range.m_nCopies);
    CPrinterDevice* printer = doc.m_pPrinter.get();
    if (pages.empty() || !printer)
        return;
    QString path;
    if (printer->NeedsOutputFile()) {
        // No print queue: the pages go to a PDF file the user names.
        for (;;) {
            path = KfFileDialog::getSaveFileName(parent, QStringLiteral("Print to file"), QString(),
                QStringLiteral("PDF files (*.pdf)|*.pdf||"), QStringLiteral("pdf"), false);
            if (path.isEmpty())
                return;
            // The extension is settled before the existence test, so that the question is about
            // the name really written: "report" is tested as "report.pdf".
            path = ForceExtension(path, QStringLiteral("pdf"));
            // A refusal goes round to the file dialog again; only an empty name there leaves the
            // command.
            if (!QFileInfo::exists(path) || GetPrintServices().confirmReplace(path))
                break;
        }
        printer->SetOutputFile(path);
    }
    CPrintingDlg printing(parent, doc.m_szJobName, printer->Name(), printer->PortName());
    printing.show();
    // The loop holds the GUI thread, so without processEvents neither the new page number would be
    // painted nor a click on Cancel arrive. Returning false asks the loop to stop.
    const PrintResult result = PrintPageList(doc, pages, [&](int page) {
        printing.SetStatus(QStringLiteral("Page %1").arg(page));
        QCoreApplication::processEvents();
        return !printing.m_bCancel;
    });
    // Closed before a message is shown, because the window-modal dialog blocks the parent that
    // owns the message box.
    printing.Close();
    if (result == PrintResult::JobFailed)
        KfMessageBox::show(
            parent, QString::fromLatin1(kJobFailed), QString::fromLatin1(kProductCaption), MB_OK);
    if (result == PrintResult::NotFinished)
        KfMessageBox::show(parent,
            !path.isEmpty() ? QStringLiteral("The file %1 could not be written.").arg(path)
                            : QString::fromLatin1(kJobNotFinished),
            QString::fromLatin1(kProductCaption), MB_OK);
}
