#pragma once

#include "platform/help/HelpTopics.h"

#include <QMainWindow>

class QTextBrowser;

// The program's help window: one window, reused, showing the page of a topic
// number with back, forward and contents buttons.
class CHelpWindow : public QMainWindow {
    Q_OBJECT
public:
    // Where the help pages are; set once at start-up.
    static void SetHelpFolder(const QString& folder);
    // Shows the window at the topic's page (the contents page for a topic
    // without a page of its own) and brings it to the front.
    static CHelpWindow* ShowTopic(int nTopic);
    static CHelpWindow* ShowContents() { return ShowTopic(kHelpContents); }
    // The one window, or null while none was opened.
    static CHelpWindow* Instance();
    // Closes and destroys the window (at exit).
    static void DestroyInstance();

    int currentTopic() const { return m_nTopic; }
    QString currentPage() const;

private:
    CHelpWindow();
    void ShowPage(int nTopic);
    void OnHome();

    QTextBrowser* m_pBrowser = nullptr;  // owned by the window
    int m_nTopic = kHelpContents;
};
