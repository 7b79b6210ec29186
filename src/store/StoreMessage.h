#pragma once
// A message box as the reunion file operations ask for it: the text, the
// buttons, the default button and the icon.  The caption is always the
// product name "Kinfold".

#include <QString>

enum class StoreButtons { Ok, YesNo, YesNoCancel };
enum class StoreIcon { Exclamation, Question };
enum class StoreAnswer { Ok, Cancel, Yes, No };

struct StoreMessage {
    QString text;
    StoreButtons buttons = StoreButtons::Ok;
    StoreIcon icon = StoreIcon::Exclamation;
    StoreAnswer defaultAnswer = StoreAnswer::Ok;
    bool systemModal = false; // shown over every window of the desktop
};

// A file dialog as the backup and restore operations ask for it.  Filters
// are in the classic form "Description|pattern||".
struct StoreFileRequest {
    enum class Kind { Open, Save, Folder }; // Folder: a folder chooser
    Kind kind = Kind::Open;
    QString title;
    QString initialFolder; // folder the dialog starts in ('/' at the end); may be empty
    QString initialName; // proposed file name (no folder)
    QString filter;
    QString defaultExt; // without the dot
    bool overwritePrompt = false; // save: ask before an existing file is chosen
    bool mustExist = false; // open: the file must exist
};
