#pragma once

#include "platform/help/HelpTopics.h"

#include <QMainWindow>
#include <QPointer>

class QTextBrowser;

// The program's help window: one window, reused, showing the page of a topic
// number with back, forward and contents buttons.
class CHelpWindow : public QMainWindow {
    Q_OBJECT
public:
    // Where the help pages are; set once at start-up.
    static void SetHelpFolder(const QString& folder);
    // Shows the window at the topic's page (the contents page for a topic
    // without a page of its own) and brings it to the front, over the window
    // that asked for it (owner; by default the modal dialog or active window).
    // A window not yet on screen opens centred on that owner.
    static CHelpWindow* ShowTopic(int nTopic, QWidget* owner = nullptr);
    // The same without showing the window yet (the caller shows it once its
    // owner is on screen).
    static CHelpWindow* PrepareTopic(int nTopic, QWidget* owner = nullptr);
    static CHelpWindow* ShowContents() { return ShowTopic(kHelpContents); }
    // The one window, or null while none was opened.
    static CHelpWindow* Instance();
    // Closes and destroys the window (at exit).
    static void DestroyInstance();

    int currentTopic() const { return m_nTopic; }
    QString currentPage() const;

protected:
    bool event(QEvent* event) override;

private:
    CHelpWindow();
    void ShowPage(int nTopic);
    // Makes the window transient for its owner.
    void FollowOwner();
    void OnHome();

    QTextBrowser* m_pBrowser = nullptr; // owned by the window
    int m_nTopic = kHelpContents;
    QPointer<QWidget> m_owner; // the window help shows in front of
};
