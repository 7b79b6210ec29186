#pragma once
// Open, save and folder dialogs.
//
// Filters are given in the classic form "Description|pattern;pattern|...|"
// (a trailing "||" or "|" is allowed); a default extension (without the dot)
// is appended to a chosen name that has no extension.
//
// Tests run headless: names queued with setNextFileName are returned in order
// (an empty name means the user cancelled), and the last request is recorded.

#include <QString>
#include <QStringList>

class QWidget;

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
    };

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
