#include "reports/ReportLauncher.h"

#include "print/PrintDoc.h"

LaunchResult RunReportLauncher(
    std::unique_ptr<CPrintDoc> doc, const ReportLaunch& launch, const PreviewShow& show)
{
    // Without a printer the document has already said so.
    if (!doc || !doc->m_bPrinterOK || !launch.make)
        return LaunchResult::NoPrinter;
    doc->ResetLayout();
    if (launch.landscape)
        doc->m_Layout.Orientation = 1;
    std::unique_ptr<CReport> report = launch.make();
    if (!report->EditSettings(doc.get()))
        return LaunchResult::Cancelled;
    doc->SetupPage(report->LayoutSection());
    if (!report->Build(doc.get())) {
        // The report goes before the document, whose end may open the file.
        report.reset();
        doc.reset();
        return LaunchResult::NoPreview;
    }
    report.reset();
    return show && show(std::move(doc)) ? LaunchResult::Preview : LaunchResult::PreviewFailed;
}
