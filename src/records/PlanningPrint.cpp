/*
 * Holds one report launcher for the whole program and runs it on request.
 */
#include "records/PlanningPrint.h"

namespace {

PlanningReportLauncher& Launcher()
{
    static PlanningReportLauncher launcher;
    return launcher;
}

} // namespace

void SetPlanningReportLauncher(PlanningReportLauncher launcher)
{
    Launcher() = std::move(launcher);
}

bool HasPlanningReportLauncher()
{
    return static_cast<bool>(Launcher());
}

bool LaunchPlanningReport(QWidget* parent, const QString& section)
{
    if (!Launcher())
        return false;
    // Running a copy keeps the function alive even if the launcher sets another one meanwhile.
    const PlanningReportLauncher launcher = Launcher();
    launcher(parent, section);
    return true;
}
