/*
 * Feeds one report table to two routes: menu commands start a report by identifier, and planning
 * windows start one by section name. Both end in LaunchReport with the entry's make and landscape
 * values.
 */
#include "app/ReportTools.h"

#include "app/ToolRegistry.h"
#include "records/PlanningPrint.h"
#include "reports/ui/ReportCommands.h"
#include "reports/ui/ReportUi.h"

namespace {

// The report behind a planning window's Print button, by its section.
const ReportCommand* FindPlanningReport(const QString& section)
{
    const ReportCommand* command = FindReportCommandForSection(section);
    // A section that is known but not marked for a planning window counts as not found.
    return command && command->planningWindow ? command : nullptr;
}

} // namespace

void RegisterReportTools()
{
    InstallReportUi();
    for (const ReportCommand& c : ReportCommandTable()) {
        // The handler runs long after this loop, so it captures its own copy of the launch data.
        const ReportLaunch launch { c.make, c.landscape };
        CToolRegistry::Register(
            c.nId, [launch](CToolContext& context) { LaunchReport(context.ParentWindow(), launch); });
    }
    // The launcher's bool result is dropped here, so an unknown section does nothing.
    SetPlanningReportLauncher(
        [](QWidget* parent, const QString& section) { LaunchReportForSection(parent, section); });
}

bool HasReportForSection(const QString& section)
{
    return FindPlanningReport(section) != nullptr;
}

bool LaunchReportForSection(QWidget* parent, const QString& section)
{
    const ReportCommand* c = FindPlanningReport(section);
    if (!c)
        return false;
    LaunchReport(parent, ReportLaunch { c->make, c->landscape });
    return true;
}
