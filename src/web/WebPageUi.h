#pragma once
// What the web page generator asks of the user interface: the overwrite
// question, its messages and the closing "Web Page Created" dialog.  The
// application shows message boxes and the dialog; tests record the calls.

#include <QString>

class CWebPageUi {
public:
    virtual ~CWebPageUi() = default;
    // Yes/No question, Yes the default; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // An OK message.
    virtual void ShowMessage(const QString& text) = 0;
    // The closing dialog with its message and the home page's path.
    virtual void ShowCreated(const QString& message, const QString& homePath) = 0;
};
