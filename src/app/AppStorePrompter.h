#pragma once

#include "store/CStorePrompter.h"

#include <functional>

// The reunion file operations' questions, file dialogs, progress bar and
// window title, shown with the program's message boxes, file dialogs and
// progress dialog.
class CAppStorePrompter : public CStorePrompter {
public:
    StoreAnswer Ask(const StoreMessage& message) override;
    QString AskFileName(const StoreFileRequest& request) override;
    std::unique_ptr<CProgressSink> BeginProgress(const QString& caption) override;
    void SetTitle(const QString& title) override;
    void ShowStatus(const QString& text) override;

    // Where the title goes (the main window's title).
    void SetTitleSink(std::function<void(const QString&)> sink) { m_titleSink = std::move(sink); }
    // Where status-bar messages go (the main window's status bar).
    void SetStatusSink(std::function<void(const QString&)> sink) { m_statusSink = std::move(sink); }

    // The box style of a store message (buttons, default, icon).
    static unsigned BoxType(const StoreMessage& message);

private:
    std::function<void(const QString&)> m_titleSink;
    std::function<void(const QString&)> m_statusSink;
};
