#pragma once
// Open, save and folder dialogs.
//
// Filters are given in the classic form "Description|pattern;pattern|...|"
// (a trailing "||" or "|" is allowed); a default extension (without the dot)
// is appended to a chosen name that has no extension.
//
// Tests run headless: names queued with setNextFileName are returned in order
// (an empty name means the user cancelled), and the last request is recorded.

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The dialog of getOpenFileName: a file that must exist.  Files are found
// without regard to case, so a name typed in another case than the file's
// own (smith for SMITH.KFX) chooses that file.
class KfOpenFileDialog : public QFileDialog {
public:
    KfOpenFileDialog(QWidget* parent, const QString& caption, const QString& directory = QString());
    void accept() override;
};

class KfFileDialog {
public:
    enum class Kind { Open, Save, Folder };

    // One request as it was asked for.
    struct Request {
        Kind kind = Kind::Open;
        QString caption;
        QString initialPath; // folder, or folder plus proposed file name
        QString filter; // as given by the caller
        QString defaultExt;
        QString startPath; // where the dialog opens: initialPath with its folder filled in
    };

    // A request without a folder (no initial path, or only a name or pattern
    // such as "*.kfx") starts in this folder: the program sets it to the open
    // reunion file's folder; by default, and when it gives the empty text, the
    // user's documents folder.
    static void setDefaultFolderProvider(std::function<QString()> provider);
    static QString defaultFolder();
    // initialPath with the default folder put in front when it names none.
    static QString startPathFor(const QString& initialPath);

    // Sets the filter, default extension and starting folder (and proposed
    // name) of a dialog the way the getters do before showing it.
    static void prepareDialog(
        QFileDialog& dialog, const QString& initialPath, const QString& filter, const QString& defaultExt);

    // Returns the chosen existing file, or an empty string when cancelled.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& initialPath,
        const QString& filter, const QString& defaultExt = QString());

    // Returns the chosen file name (default extension applied), or an empty
    // string when cancelled. With overwritePrompt the dialog asks before a
    // name that exists is accepted.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& initialPath,
        const QString& filter, const QString& defaultExt = QString(), bool overwritePrompt = true);

    // Returns the chosen folder ending with '/', or an empty string when cancelled.
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& initialPath);

    // "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" -> Qt's
    // "Text Files (*.txt);;All Files (*)". A filter already in Qt's form is kept.
    static QString convertFilter(const QString& filter);

    // Appends "." + defaultExt when the file part of name has no extension.
    static QString applyDefaultExtension(const QString& name, const QString& defaultExt);

    // Test seam.
    static void setNextFileName(const QString& name);
    static void clearNextFileNames();
    static void setHeadless(bool headless); // no queued name: cancel, no window
    static bool isHeadless();
    static const Request& lastRequest();
};
