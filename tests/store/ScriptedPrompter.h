#pragma once
// A prompter for tests: answers and file names are queued in advance, and
// every box, dialog, progress caption and title is recorded.

#include "store/CStorePrompter.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

class ScriptedPrompter : public CStorePrompter {
public:
    ScriptedPrompter() { m_previous = SetStorePrompter(this); }
    ~ScriptedPrompter() override { SetStorePrompter(m_previous); }
    ScriptedPrompter(const ScriptedPrompter&) = delete;
    ScriptedPrompter& operator=(const ScriptedPrompter&) = delete;

    std::deque<StoreAnswer> answers; // used in order; the box's default when empty
    std::deque<QString> fileNames; // used in order; cancelled when empty

    std::vector<StoreMessage> messages;
    std::vector<StoreFileRequest> fileRequests;
    QStringList progressCaptions;
    std::vector<std::vector<int>> progressPositions; // per progress bar: range, then each position
    std::vector<bool> progressClosed;
    QStringList titles;
    QStringList statuses; // status-bar messages

    QStringList texts() const
    {
        QStringList all;
        for (const StoreMessage& m : messages)
            all << m.text;
        return all;
    }

    StoreAnswer Ask(const StoreMessage& message) override;
    QString AskFileName(const StoreFileRequest& request) override;
    std::unique_ptr<CProgressSink> BeginProgress(const QString& caption) override;
    void SetTitle(const QString& title) override { titles << title; }
    void ShowStatus(const QString& text) override { statuses << text; }

private:
    CStorePrompter* m_previous = nullptr;
};
