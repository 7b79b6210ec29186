/*
 * Turns the store's requests into the program's own dialogs and translates the results back, so
 * that store code needs no widgets. Questions pass through BoxType to a message box, and file
 * requests go to one of three file dialogs by their kind. Titles and status texts are forwarded to
 * callbacks.
 */
#include "app/AppStorePrompter.h"

#include "controls/CProgressDlg.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "platform/windowing/WindowPlacement.h"

#include <QWidget>

namespace {

// The progress dialog behind a store operation's bar.
class CDialogProgressSink : public CProgressSink {
public:
    // The dialog is a member, so it lives exactly as long as the sink that BeginProgress hands to
    // its caller.
    explicit CDialogProgressSink(const QString& caption)
        : m_dlg(DialogOwner())
    {
        m_dlg.setWindowTitle(caption);
    }
    void SetRange(int range) override { m_dlg.SetRange(range); }
    void SetPos(int pos) override { m_dlg.SetPos(pos); }
    void Close() override { m_dlg.Close(); }

private:
    CProgressDlg m_dlg;
};

} // namespace

// The first button is the default unless the message names another. For example, YesNoCancel with
// a default of No and the question icon gives MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION.
unsigned CAppStorePrompter::BoxType(const StoreMessage& message)
{
    unsigned type = MB_OK;
    switch (message.buttons) {
    case StoreButtons::Ok:
        type = MB_OK;
        break;
    case StoreButtons::YesNo:
        type = MB_YESNO;
        if (message.defaultAnswer == StoreAnswer::No)
            type |= MB_DEFBUTTON2;
        break;
    case StoreButtons::YesNoCancel:
        type = MB_YESNOCANCEL;
        if (message.defaultAnswer == StoreAnswer::No)
            type |= MB_DEFBUTTON2;
        else if (message.defaultAnswer == StoreAnswer::Cancel)
            type |= MB_DEFBUTTON3;
        break;
    }
    type |= message.icon == StoreIcon::Question ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    return type;
}

StoreAnswer CAppStorePrompter::Ask(const StoreMessage& message)
{
    const int answer = KfMessageBox::AfxMessageBox(message.text, BoxType(message));
    switch (answer) {
    case IDYES:
        return StoreAnswer::Yes;
    case IDNO:
        return StoreAnswer::No;
    case IDCANCEL:
        return StoreAnswer::Cancel;
    // Any result other than Yes, No or Cancel counts as Ok, including that of a box with a single
    // button.
    default:
        return StoreAnswer::Ok;
    }
}

QString CAppStorePrompter::AskFileName(const StoreFileRequest& request)
{
    // The two parts are joined without a separator, so initialFolder has to end with one when a
    // name follows.
    const QString initial = request.initialFolder + request.initialName;
    // The window in front, else the main window: the file dialogs of one
    // operation follow each other, and the window manager may not yet have
    // given the activation back when the next one opens.
    QWidget* parent = DialogOwner();
    // A folder request uses neither the initial name nor the filter.
    if (request.kind == StoreFileRequest::Kind::Folder)
        return KfFileDialog::getExistingDirectory(parent, request.title, request.initialFolder);
    if (request.kind == StoreFileRequest::Kind::Open)
        return KfFileDialog::getOpenFileName(
            parent, request.title, initial, request.filter, request.defaultExt);
    return KfFileDialog::getSaveFileName(
        parent, request.title, initial, request.filter, request.defaultExt, request.overwritePrompt);
}

std::unique_ptr<CProgressSink> CAppStorePrompter::BeginProgress(const QString& caption)
{
    return std::make_unique<CDialogProgressSink>(caption);
}

void CAppStorePrompter::SetTitle(const QString& title)
{
    // Without a sink the title is dropped, so the prompter also works before the main window has
    // set one.
    if (m_titleSink)
        m_titleSink(title);
}

void CAppStorePrompter::ShowStatus(const QString& text)
{
    if (m_statusSink)
        m_statusSink(text);
}
