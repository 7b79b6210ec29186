#pragma once
// Everything the reunion file operations need from the user interface:
// message boxes, file dialogs, the progress bar and the main window's title.
// This layer links no widgets; the application installs an implementation
// over its own message box, file dialog and progress dialog:
//
//     class CAppStorePrompter : public CStorePrompter { ... };
//     static CAppStorePrompter prompter;
//     SetStorePrompter(&prompter);
//
// Without an installed prompter, a silent one answers every box with its
// default button, cancels every file dialog, shows no progress and keeps the
// title only in MainTitle().

#include "store/CProgressSink.h"
#include "store/StoreMessage.h"

#include <QString>

#include <memory>

class CStorePrompter {
public:
    virtual ~CStorePrompter() = default;

    // Shows the box and returns the button pressed.
    virtual StoreAnswer Ask(const StoreMessage& message) = 0;
    // Runs the file dialog; the chosen full path ('/' separators), or the
    // empty text when the user cancelled.
    virtual QString AskFileName(const StoreFileRequest& request) = 0;
    // Puts up a progress bar with the caption (for example "Packing
    // database..."); the caller sets its range next.
    virtual std::unique_ptr<CProgressSink> BeginProgress(const QString& caption) = 0;
    // The main window's title changed ("Kinfold", "Kinfold - SMITH", ...).
    virtual void SetTitle(const QString& title) = 0;
    // A message for the status bar's message pane (a rebuilt index); shown
    // nowhere unless the implementation has a status bar.
    virtual void ShowStatus(const QString& text) { (void)text; }
};

// Installs prompter (not owned; nullptr restores the silent one) and returns
// the previous one.
CStorePrompter* SetStorePrompter(CStorePrompter* prompter);
// The installed prompter.
CStorePrompter& StorePrompter();

// Sets the main window's title: remembered here and passed to the prompter.
void SetMainTitle(const QString& title);
// The title last set ("Kinfold" at start).
QString MainTitle();
