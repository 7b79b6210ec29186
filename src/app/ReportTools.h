#pragma once

#include <QString>

class QWidget;

// Registers the report launchers under the report commands of the menus,
// the print button's drop-down and the checklist, and installs the
// reports' dialogs.  A report command whose report is not there yet stays
// unregistered, so it is greyed out.  Called once at start-up.
void RegisterReportTools();

// The launcher behind a planning window's Print button, by the report's
// settings section ("CommitteeList", "Assignments", ...): false when that
// report is not available.
bool HasReportForSection(const QString& section);
bool LaunchReportForSection(QWidget* parent, const QString& section);
