#pragma once
// The report commands in one table: the menu command, the report it builds,
// its settings section and settings dialog, whether it opens in landscape and
// whether a planning window's Print button runs it.  The menus, the planning
// windows' Print buttons and the settings dialogs all read this table.

#include "reports/ReportLauncher.h"
#include "reports/ReportServices.h"

#include <QString>

#include <functional>
#include <vector>

class CPrintDoc;
class CReportSettings;

// Runs a report's settings dialog on its values: they go in, the commit
// stores what the user chose, and on OK the values come back (true).
using SettingsDialogRunner = std::function<bool(CPrintDoc*, CReportSettings&, const SettingsCommit&)>;

// A report's settings dialog: its run, and whether values are of the one
// settings type the dialog binds its controls to (values of any other type
// do not open it: the run answers false).
struct SettingsDialog {
    SettingsDialogRunner run;
    std::function<bool(const CReportSettings&)> takes;

    explicit operator bool() const { return run && takes; }
};

struct ReportCommand {
    int nId = 0;
    const char* section = ""; // what the report's Section() answers
    ReportFactory make;
    SettingsDialog dialog;
    bool landscape = false;
    bool planningWindow = false; // printed from its planning window's Print button
    const char* menuText = ""; // its item in the Reports menu
    const char* prompt = ""; // the status bar's text for the command
    bool groupStart = false; // a separator stands before it in the Reports menu
};

// The report commands, in the order of the Reports menu.
const std::vector<ReportCommand>& ReportCommandTable();

// The command of a menu identifier, or null.
const ReportCommand* FindReportCommand(int nId);

// The command whose report has the settings section, or null.
const ReportCommand* FindReportCommandForSection(const QString& section);
