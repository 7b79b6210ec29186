#pragma once

#include "app/CommandMap.h"
#include "app/CommandRouter.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class CChecklistView;
class CMainMenus;
class QLabel;
class QMenu;
class QToolBar;

// The program's only top-level window: the checklist view as its client,
// the menu bar, a toolbar and the status bar.  Commands go to the checklist
// view first, then to the frame's own handlers, then to the application.
class CMainFrame : public QMainWindow, public CCommandTarget {
    Q_OBJECT
public:
    // app: the last target of the command routing (the application object).
    explicit CMainFrame(CCommandTarget* app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Creates the client, bars and menus and shows the splash; false when
    // any part could not be made.
    bool OnCreate(const QString& programDir);

    // Routes a command: view, frame, application.  False when nobody ran it.
    bool OnCmdMsg(int nId) override;
    CommandState QueryCommand(int nId) const override;
    // Greys out the menu and toolbar items nobody can run now.
    void UpdateCommandUI();
    // Shows the CAP, NUM and SCRL indicators of the lock keys that are on.
    void UpdateLockIndicators();

    // The Reports drop-down under the toolbar's print button.
    void OnFilePrint();
    // Called on close: asks for a backup when the profile says so.  False
    // keeps the window open.
    bool OnClose();
    // Destroys the window without the backup question (the chooser's Exit).
    void DestroyWindow();

    // The size the window opens with when it is not maximised: the size it
    // had when it was last closed, else one that shows the whole width of
    // the checklist page; always within the screen.
    QSize StartSize() const;

    CChecklistView& checklist() { return *m_wndChecklist; }
    CMainMenus& menus() { return *m_menus; }
    QToolBar* toolBar() const { return m_wndToolBar; }
    // Where the Reports drop-down opens: below the print button's
    // bottom-left corner, in global coordinates.
    QPoint ReportsMenuPosition() const;

    // Test seam: receives the Reports menu instead of showing it.
    static void SetPopupHook(std::function<void(QMenu&, QPoint)> hook);

    // The backup run when the close question is answered Yes.
    void SetBackupHandler(std::function<void()> backup) { m_backup = std::move(backup); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void OnHelpTopics();
    void OnContextHelp();
    void OnHelpMode();
    void RememberSize() const;

    CCommandTarget* m_app;
    CChecklistView* m_wndChecklist = nullptr; // owned by the frame
    QToolBar* m_wndToolBar = nullptr; // owned by the frame
    std::unique_ptr<CMainMenus> m_menus;
    CCommandMap m_map;
    CCommandRouter m_router;
    std::function<void()> m_backup;
    QLabel* m_pIndicators[3] = {}; // CAP, NUM, SCRL; owned by the status bar
    bool m_bDestroying = false;
};
