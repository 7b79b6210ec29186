#pragma once
// The desktop side of the reports: the settings dialogs, the selection
// lists, the wait dialog and messages as the reports' services, and the
// launcher that ends in the preview window.

#include "reports/ReportLauncher.h"

class QWidget;

// Installs the desktop's dialogs as the reports' services.  Called once at
// start-up (and by tests that drive the real dialogs).
void InstallReportUi();

// Runs a report from the menus, the checklist or a planning window's Print
// button: a document on the default printer, the launcher's sequence, and
// the preview maximised over the main window.
LaunchResult LaunchReport(QWidget* mainWindow, const ReportLaunch& launch);
