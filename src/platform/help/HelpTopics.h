#pragma once

#include <QString>

// Help topic numbers: a command's topic is kHelpCommandBase plus its
// identifier, a dialog's kHelpDialogBase plus its resource identifier.
constexpr int kHelpCommandBase = 0x10000;
constexpr int kHelpDialogBase = 0x20000;
constexpr int kHelpContents = 0;

// Maps topic numbers to the help pages shipped in one folder: topic n is the
// page "topic-<n in lower-case hex>.html", the contents page "index.html".
class CHelpTopics {
public:
    explicit CHelpTopics(QString folder);

    static QString PageName(int nTopic);
    // The page of the topic, or the contents page when the topic has no page
    // of its own.  Empty when not even the contents page exists.
    QString PagePath(int nTopic) const;
    QString ContentsPath() const;
    const QString& folder() const { return m_strFolder; }

private:
    QString m_strFolder; // ends with '/'
};
