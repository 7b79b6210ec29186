#pragma once
// What the GEDCOM import needs from the user interface.  This library links
// no widgets; GedcomImportCommand.h has the implementation over the
// program's message boxes, file dialog and progress dialogs.  Every box has
// the product caption.

#include "store/CProgressSink.h"

#include <QString>

#include <memory>

class CGedcomUi {
public:
    virtual ~CGedcomUi() = default;

    // Yes/No question with the question icon and No as the default; true for Yes.
    virtual bool AskYesNo(const QString& text) = 0;
    // OK/Cancel box with the stop icon and Cancel as the default; true for OK.
    virtual bool AskOkCancel(const QString& text) = 0;
    // OK box with the exclamation icon.
    virtual void Tell(const QString& text) = 0;
    // File-open dialog; the chosen existing file, or empty when cancelled.
    // filter is in the classic form "Description|pattern;pattern||".
    virtual QString AskOpenFile(const QString& caption, const QString& initialFolder, const QString& filter)
        = 0;

    // The counter dialog, up between BeginCounter and EndCounter.
    virtual void BeginCounter() = 0;
    virtual void SetIndividuals(long count) = 0;
    virtual void SetFamilies(long count) = 0;
    virtual void EndCounter() = 0;

    // A percentage bar with the caption; the caller sets its range next.
    virtual std::unique_ptr<CProgressSink> BeginProgress(const QString& caption) = 0;
};

// Answers every box with its default button, cancels every file dialog and
// shows nothing.
class CSilentGedcomUi : public CGedcomUi {
public:
    bool AskYesNo(const QString&) override { return false; }
    bool AskOkCancel(const QString&) override { return false; }
    void Tell(const QString&) override { }
    QString AskOpenFile(const QString&, const QString&, const QString&) override { return QString(); }
    void BeginCounter() override { }
    void SetIndividuals(long) override { }
    void SetFamilies(long) override { }
    void EndCounter() override { }
    std::unique_ptr<CProgressSink> BeginProgress(const QString&) override { return nullptr; }
};
