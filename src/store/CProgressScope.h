#pragma once
// A progress bar for one operation: put up through the installed prompter,
// taken down when the scope ends (also on early returns).

#include "store/CStorePrompter.h"

#include <QString>

#include <memory>

class CProgressScope {
public:
    CProgressScope(const QString& caption, int range)
        : m_sink(StorePrompter().BeginProgress(caption))
    {
        if (m_sink)
            m_sink->SetRange(range);
    }
    ~CProgressScope() { Close(); }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;

    void SetPos(int pos)
    {
        if (m_sink)
            m_sink->SetPos(pos);
    }
    void Close()
    {
        if (m_sink) {
            m_sink->Close();
            m_sink.reset();
        }
    }

private:
    std::unique_ptr<CProgressSink> m_sink;
};
