#include "reports/ReportLauncher.h"

#include "print/PrintDoc.h"
#include "reports/ReportServices.h"
#include "store/StoreGlobals.h"

#include <string>
#include <utility>

namespace {

// Counts the engine's errors while it lives; each still reaches the
// handler that was there before (which shows it).
class CEngineErrorWatch {
public:
    CEngineErrorWatch()
        : m_previous(g_code4.errorHandler)
    {
        g_code4.errorHandler = [this](int code, long location, const std::string& text) {
            ++m_count;
            if (m_previous)
                m_previous(code, location, text);
        };
    }
    ~CEngineErrorWatch() { g_code4.errorHandler = std::move(m_previous); }
    CEngineErrorWatch(const CEngineErrorWatch&) = delete;
    CEngineErrorWatch& operator=(const CEngineErrorWatch&) = delete;
    int count() const { return m_count; }

private:
    ErrorHandler4 m_previous;
    int m_count = 0;
};

} // namespace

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
    bool built = false;
    int engineErrors = 0;
    {
        const CEngineErrorWatch watch;
        built = report->Build(doc.get());
        engineErrors = watch.count();
    }
    // A report whose tables could not be read would show only its headings
    // as if that were all there is: it is neither shown nor left in a file.
    if (engineErrors > 0) {
        report.reset();
        doc->AbandonOutput();
        doc.reset();
        if (GetReportServices().message)
            GetReportServices().message(
                QStringLiteral("The report was not made: the reunion file's tables could not be read."));
        return LaunchResult::NotMade;
    }
    if (!built) {
        // The report goes before the document, whose end may open the file.
        report.reset();
        doc.reset();
        return LaunchResult::NoPreview;
    }
    report.reset();
    return show && show(std::move(doc)) ? LaunchResult::Preview : LaunchResult::PreviewFailed;
}
