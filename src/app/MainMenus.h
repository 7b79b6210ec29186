#pragma once

#include <QString>

#include <functional>

#include <map>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

// Builds the menu bar, the toolbar and the Reports drop-down of the main
// window.  Every item is a QAction that carries its command identifier in
// its data and sends it to the handler given.
class CMainMenus {
public:
    using CommandSink = std::function<void(int)>;

    CMainMenus(QMainWindow& frame, CommandSink sink);

    void BuildMenuBar();
    // The toolbar of fifteen entries; toolbarPicture is the strip of eleven
    // 36 x 36 pictures (a text-only toolbar when it is missing).
    QToolBar* BuildToolBar(const QString& toolbarPicture);
    // A new Reports popup (menu 172); the caller owns it.
    QMenu* CreateReportsMenu(QWidget* parent);

    // The action of a command (the first one created), or null.
    QAction* Action(int nId) const;
    // Every action of every menu and the toolbar, for enabling.
    const std::multimap<int, QAction*>& actions() const { return m_actions; }

private:
    QAction* MakeAction(QMenu* menu, int nId, const QString& text);
    void FillReports(QMenu* menu);

    QMainWindow& m_frame;
    CommandSink m_sink;
    std::multimap<int, QAction*> m_actions;
};
