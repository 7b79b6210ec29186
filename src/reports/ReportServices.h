#pragma once
// What a report asks of the desktop while it is set up and built: its
// settings dialog, the selection of families or people, the wait dialog and
// messages.  The reports themselves show no window; the program installs
// the desktop's dialogs (InstallReportUi), tests install their own answers.

#include <QString>

#include <functional>
#include <memory>

class CPrintDoc;
class CReport;
class CReportSettings;

// The wait dialog of a build: up from its creation until Close.
class CReportWait {
public:
    virtual ~CReportWait() = default;
    // Shows the status and handles pending input; true once the user has
    // cancelled.
    virtual bool Step(const QString& status) = 0;
    virtual void Close() = 0;
};

// Stores the values a settings dialog hands back; false (after saying why)
// keeps the dialog open.
using SettingsCommit = std::function<bool(const CReportSettings&)>;

struct ReportServices {
    // The report's settings dialog on values (PrintTo already 0): true after
    // OK, when commit has stored the values; false on Cancel.
    std::function<bool(
        const CReport& report, CPrintDoc* doc, CReportSettings& values, const SettingsCommit& commit)>
        editSettings;
    // The selection lists; true on OK with the marks in the mark table.
    std::function<bool(const QString& prompt)> selectFamilies;
    std::function<bool(const QString& prompt)> selectIndividuals;
    std::function<std::unique_ptr<CReportWait>()> openWait;
    // A message with an OK button.
    std::function<void(const QString& text)> message;
};

// The services in use.  Without InstallReportUi a settings dialog and a
// selection answer Cancel, the wait dialog is never cancelled and messages
// go to the log.
const ReportServices& GetReportServices();
// Replaces the services (members left empty keep their headless behaviour);
// returns the previous ones.
ReportServices SetReportServices(ReportServices services);
