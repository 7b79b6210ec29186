#include "store/CStorePrompter.h"

#include "store/StoreTexts.h"

namespace {

class CSilentProgress final : public CProgressSink {
public:
    void SetRange(int) override { }
    void SetPos(int) override { }
    void Close() override { }
};

class CSilentPrompter final : public CStorePrompter {
public:
    StoreAnswer Ask(const StoreMessage& message) override { return message.defaultAnswer; }
    QString AskFileName(const StoreFileRequest&) override { return {}; }
    std::unique_ptr<CProgressSink> BeginProgress(const QString&) override
    {
        return std::make_unique<CSilentProgress>();
    }
    void SetTitle(const QString&) override { }
};

CSilentPrompter g_silentPrompter;
CStorePrompter* g_prompter = nullptr;
QString g_mainTitle = QString::fromLatin1(kProductName);

} // namespace

// Only the pointer is kept, so prompter must outlive its installation. The current title is not
// passed on to it here.
CStorePrompter* SetStorePrompter(CStorePrompter* prompter)
{
    CStorePrompter* previous = g_prompter;
    g_prompter = prompter;
    return previous;
}

CStorePrompter& StorePrompter()
{
    return g_prompter != nullptr ? *g_prompter : g_silentPrompter;
}

// The title is stored before the prompter hears of it, so MainTitle() already gives the new text
// inside SetTitle.
void SetMainTitle(const QString& title)
{
    g_mainTitle = title;
    StorePrompter().SetTitle(title);
}

QString MainTitle()
{
    return g_mainTitle;
}
