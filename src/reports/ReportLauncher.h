#pragma once
// The one sequence that runs every report: the document with its printer,
// the default page layout, the report's settings, the section's page
// layout, the build, then the preview or, for a file, the end of the
// document (which closes the file and may open it).

#include "reports/Report.h"

#include <functional>
#include <memory>

class CPrintDoc;

using ReportFactory = std::function<std::unique_ptr<CReport>()>;
// Takes a built document and shows its preview, which then owns it; false
// when no preview could be made.
using PreviewShow = std::function<bool(std::unique_ptr<CPrintDoc> doc)>;

enum class LaunchResult {
    NoPrinter, // the document had no printer; the report was never made
    Cancelled, // Cancel in the settings dialog
    NoPreview, // a file was written, or the build stopped before any output
    Preview, // the preview window shows the document
    PreviewFailed,
    NotMade, // the tables could not be read while it was built: nothing shown
};

struct ReportLaunch {
    ReportFactory make;
    bool landscape = false; // landscape unless the section's layout says otherwise
};

LaunchResult RunReportLauncher(
    std::unique_ptr<CPrintDoc> doc, const ReportLaunch& launch, const PreviewShow& show);
