#pragma once
// What the print document asks of the desktop: file names, questions,
// messages, profile values and opening a finished file.  The document works
// without any window; the program installs the desktop's dialogs
// (InstallPrintUi), tests install their own answers.

#include <QString>

#include <functional>

struct PrintServices {
    // A file name to create: the dialog's title, filter and default
    // extension; the empty text when the user cancels.  The dialog itself
    // asks no overwrite question: the document asks about the final name.
    std::function<QString(const QString& title, const QString& filter, const QString& defaultExt)>
        askSaveFileName;
    // Whether an existing file may be replaced.
    std::function<bool(const QString& path)> confirmReplace;
    // A message with an OK button.
    std::function<void(const QString& text)> message;
    // An integer of the program's profile.
    std::function<int(const QString& section, const QString& key, int nDefault)> profileInt;
    // Opens a finished file in the program the desktop associates with it.
    std::function<void(const QString& path)> openFile;
};

// The services in use; without InstallPrintUi every file dialog cancels,
// nothing is replaced, messages go to the log and profile values are the
// defaults.
const PrintServices& GetPrintServices();
// Replaces the services (members left empty keep their headless behaviour);
// returns the previous ones.
PrintServices SetPrintServices(PrintServices services);
