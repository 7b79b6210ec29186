/*
 * Answers the store code's questions from queues the test fills, and adds each request to a list
 * the test can read afterwards. Progress bars write their values back into the prompter that made
 * them.
 */
#include "ScriptedPrompter.h"

namespace {

class RecordingProgress final : public CProgressSink {
public:
    RecordingProgress(ScriptedPrompter& owner, std::size_t index)
        : m_owner(owner)
        , m_index(index)
    {
    }
    void SetRange(int range) override { m_owner.progressPositions[m_index].push_back(range); }
    void SetPos(int pos) override { m_owner.progressPositions[m_index].push_back(pos); }
    void Close() override { m_owner.progressClosed[m_index] = true; }

private:
    ScriptedPrompter& m_owner;
    // An index stays right when a later bar makes the prompter's vectors grow and move, which a
    // reference to an element would not. The prompter must outlive the sink.
    std::size_t m_index;
};

} // namespace

StoreAnswer ScriptedPrompter::Ask(const StoreMessage& message)
{
    messages.push_back(message);
    if (answers.empty())
        return message.defaultAnswer;
    const StoreAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedPrompter::AskFileName(const StoreFileRequest& request)
{
    fileRequests.push_back(request);
    if (fileNames.empty())
        return {};
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

std::unique_ptr<CProgressSink> ScriptedPrompter::BeginProgress(const QString& caption)
{
    progressCaptions << caption;
    progressPositions.emplace_back();
    progressClosed.push_back(false);
    return std::make_unique<RecordingProgress>(*this, progressPositions.size() - 1);
}
