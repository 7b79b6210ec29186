/*
 * Plain-text edit control with its own commands for find, replace, import, export, joining lines
 * and spelling. Menu items and the Ctrl keys of IsCommandKey meet in OnCommand, which calls the
 * handler. The text is worked on with LF line breaks and given out by text() with CR LF, and the
 * length limit counts that stored form. Typed, pasted and composed text and replacements are
 * checked for Cp1252 characters and for room before they go in. Find and replace reach the editor
 * through EditTarget and keep their settings in m_state, which Find again reuses.
 */
#include "controls/CWordProcEdit.h"

#include "platform/files/CWholeFileWriter.h"

#include "controls/CCheckSpellingDlg.h"
#include "controls/CFindDlg.h"
#include "controls/CReplaceDlg.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "controls/TextFitNotice.h"
#include "controls/WordProcText.h"
#include "platform/desktop/DesktopFolders.h"
#include "platform/spell/CSpellChecker.h"
#include "platform/spell/CSpellSession.h"
#include "util/Cp1252.h"
#include "util/SeamQueues.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>

#include <limits>
#include <optional>

namespace {

// One queue serves all editors of the process. It is created on first use, so it does not depend
// on the order in which static objects are set up.
CSeamQueue<CWordProcEdit::FindAnswer>& findAnswers()
{
    static CSeamQueue<CWordProcEdit::FindAnswer> queue("CWordProcEdit find answers");
    return queue;
}

// Without a value there is no override. An empty string is an override too: userWordFolder then
// returns it, and OnSpellCheck works without a user list path.
std::optional<QString>& userFolderOverride()
{
    static std::optional<QString> folder;
    return folder;
}

// The user's entries in a fresh find or replace dialog (or the answer queued
// for tests); none when the dialog was cancelled or nobody can be asked.
std::optional<CWordProcEdit::FindAnswer> askFindAnswer(QWidget* parent, bool replace)
{
    // The queue is asked before the headless test, so a queued answer also works where no dialog
    // can be shown. A queued cancel ends the same way as the Cancel button.
    if (std::optional<CWordProcEdit::FindAnswer> queued = findAnswers().Take()) {
        if (queued->cancelled)
            return std::nullopt;
        return queued;
    }
    if (KfMessageBox::isHeadless())
        return std::nullopt;
    CWordProcEdit::FindAnswer answer;
    if (replace) {
        CReplaceDlg dlg(parent);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        answer.find = dlg.m_strFind;
        answer.replace = dlg.m_strReplace;
        answer.matchCase = dlg.m_bMatchCase != 0;
        answer.replaceAll = dlg.m_bReplaceAll != 0;
        answer.prompt = dlg.m_bPrompt != 0;
    } else {
        CFindDlg dlg(parent);
        if (dlg.exec() != QDialog::Accepted)
            return std::nullopt;
        answer.find = dlg.m_strFind;
        answer.matchCase = dlg.m_bMatchCase != 0;
    }
    return answer;
}

const QString kTextFilter = QStringLiteral("Text files|*.txt||");

} // namespace

// Names at most ten lines: with 12 entries in the list the first ten are shown, followed by "...".
QString CWordProcEdit::ReplacedMessage(const QString& path, int nReplaced, const QList<int>& lines)
{
    QStringList where;
    for (int i = 0; i < lines.size() && i < 10; ++i)
        where << QString::number(lines[i]);
    if (lines.size() > 10)
        where << QStringLiteral("...");
    // The file name and the line list go in with a single arg call, so a file name that itself
    // contains "%3" is not taken for a place marker.
    return QStringLiteral("%1 character(s) of %2 cannot be stored in a reunion file and were replaced "
                          "by the nearest ones that can (line %3).")
        .arg(nReplaced)
        .arg(QFileInfo(path).fileName(), where.join(QStringLiteral(", ")));
}

namespace {

int box(QWidget* parent, const QString& text, unsigned type)
{
    return KfMessageBox::show(parent, text, QString::fromLatin1(kProductCaption), type);
}

} // namespace

// The editor as the holder of the text that find and replace work on.
class CWordProcEdit::EditTarget : public CFindReplace::Target {
public:
    // Holds a reference, so the target must not outlive the editor. FindNext and DoFindReplace
    // each create one on the stack for a single call.
    explicit EditTarget(CWordProcEdit& edit)
        : m_edit(edit)
    {
    }

    QString text() const override { return m_edit.PlainText(); }
    int selectionStart() const override { return m_edit.selectionStart(); }
    int selectionEnd() const override { return m_edit.selectionEnd(); }
    void select(int from, int to) override
    {
        m_edit.setSelection(from, to);
        m_edit.ensureCursorVisible();
        // A plain setFocus would run the collapse in focusInEvent and lose the selection just
        // made.
        m_edit.FocusKeepingSelection();
    }
    bool replaceSelection(const QString& text) override
    {
        // A replacement obeys the same rules as typing: storable characters
        // and the field's maximum length.
        if (!m_edit.AcceptsInsert(text))
            return false;
        // Inserting through a cursor first removes what it has selected, so this swaps the
        // occurrence for the new text, and an empty replacement deletes it.
        m_edit.textCursor().insertText(text);
        return true;
    }
    // Moving without KeepAnchor also drops the selection, so a search starting from the cursor
    // finds it at position 0.
    void moveToTop() override
    {
        QTextCursor cursor = m_edit.textCursor();
        cursor.movePosition(QTextCursor::Start);
        m_edit.setTextCursor(cursor);
        m_edit.ensureCursorVisible();
    }
    int message(const QString& text, unsigned type) override
    {
        // The question keeps the occurrence selected while it is up.
        m_edit.m_bCollapseOnFocus = 0;
        const int answer = box(&m_edit, text, type);
        m_edit.m_bCollapseOnFocus = 1;
        return answer;
    }

private:
    CWordProcEdit& m_edit;
};

CWordProcEdit::CWordProcEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Lines break between words where possible and inside a word that is wider than the control.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab moves on to the next control and is not typed into the text.
    setTabChangesFocus(true);
}

CWordProcEdit::~CWordProcEdit() = default;

void CWordProcEdit::setNextFindAnswer(const FindAnswer& answer)
{
    findAnswers().Push(answer);
}

void CWordProcEdit::clearFindAnswers()
{
    findAnswers().Clear();
}

void CWordProcEdit::setUserWordFolder(const QString& folder)
{
    userFolderOverride() = folder;
}

QString CWordProcEdit::userWordFolder()
{
    if (userFolderOverride())
        return *userFolderOverride();
    return UserDataDir();
}

// Find, Wordwrap and the spelling check use indexes into this string as cursor positions. The
// conversion must therefore keep one character for each document position, or selections would
// land beside the word.
QString CWordProcEdit::PlainText() const
{
    // toPlainText() would turn non-breaking spaces into plain ones.
    return WordProcText::FromDocument(document()->toRawText());
}

// Qt gives selected text with its own paragraph separators, so it takes the same conversion as
// PlainText before it is measured or written.
QString CWordProcEdit::SelectedPlainText() const
{
    return WordProcText::FromDocument(textCursor().selectedText());
}

QString CWordProcEdit::text() const
{
    return WordProcText::ToCrLf(PlainText());
}

void CWordProcEdit::setText(const QString& text)
{
    setPlainText(WordProcText::ToLf(text));
}

// A length of 0 or less means no limit for typing and pasting. It leaves m_nImportLimit as it was,
// and InsertFile checks against that value in either case.
void CWordProcEdit::setMaxLength(int length)
{
    m_nMaxLength = std::max(0, length);
    if (m_nMaxLength > 0)
        m_nImportLimit = m_nMaxLength;
}

int CWordProcEdit::storedLength() const
{
    return WordProcText::StoredLength(PlainText());
}

// The first setPosition moves anchor and caret together, the second moves the caret alone.
// setSelection(4, 9) selects five characters and leaves the caret at 9; equal values just place
// the caret.
void CWordProcEdit::setSelection(int from, int to)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

int CWordProcEdit::selectionStart() const
{
    return textCursor().selectionStart();
}

int CWordProcEdit::selectionEnd() const
{
    return textCursor().selectionEnd();
}

// focusInEvent would treat OtherFocusReason as the keyboard moving in and collapse the selection,
// so the flag is down during setFocus.
void CWordProcEdit::FocusKeepingSelection()
{
    m_bCollapseOnFocus = 0;
    setFocus(Qt::OtherFocusReason);
    m_bCollapseOnFocus = 1;
}

// All or nothing: one character outside Cp1252 or one too many refuses the whole text.
// InsertFitted is the way to put in as much as fits.
bool CWordProcEdit::AcceptsInsert(const QString& text) const
{
    if (!IsCp1252(text))
        return false;
    if (m_nMaxLength <= 0)
        return true;
    return WordProcText::StoredLength(text) <= RoomForInsert();
}

// The selection counts as free room because an insertion replaces it. With a maximum of 100, 95
// stored and 10 selected the result is 100 - 95 + 10 = 15. It is negative when setText has put in
// more than the maximum, and FittingPart then takes nothing.
int CWordProcEdit::RoomForInsert() const
{
    if (m_nMaxLength <= 0)
        return std::numeric_limits<int>::max();
    return m_nMaxLength - storedLength() + WordProcText::StoredLength(SelectedPlainText());
}

// For "ab", a line break and "cd" with room 4, the lengths run 1, 2, 4, and "c" would make 5, so
// the result ends with the break. With room 3 the break would already make 4 and is left out
// whole. The text must have LF line breaks for this count to be right.
QString CWordProcEdit::FittingPart(const QString& text, int room)
{
    // Characters are taken while the stored length (a line break counting
    // as CR LF) stays within room.
    int length = 0;
    qsizetype n = 0;
    for (; n < text.size(); ++n) {
        const int width = text[n] == u'\n' ? 2 : 1;
        if (length + width > room)
            break;
        length += width;
    }
    return text.left(n);
}

// The edit block makes the change a single undo step, whereas setPlainText would clear the undo
// history. The caret is not placed here; callers that need it somewhere set it afterwards.
void CWordProcEdit::ReplaceAllText(const QString& text)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.endEditBlock();
}

int CWordProcEdit::FindNext(int start, const QString& text, bool matchCase)
{
    EditTarget target(*this);
    return CFindReplace::FindNext(target, start, text, matchCase);
}

void CWordProcEdit::DoFindReplace(bool fromTop)
{
    EditTarget target(*this);
    CFindReplace::DoFindReplace(target, m_state, fromTop);
}

void CWordProcEdit::OnFind()
{
    // A cancelled dialog returns before m_state is touched, so Find again still has the previous
    // search.
    const std::optional<FindAnswer> asked = askFindAnswer(this, false);
    if (!asked)
        return;
    const FindAnswer& answer = *asked;
    m_state.find = answer.find.left(WordProcText::kMaxFindText);
    m_state.matchCase = answer.matchCase;
    // m_state outlives this command, and Find again passes it on unchanged. The mode must
    // therefore be cleared here, or a search after a Replace would still be in replace mode.
    m_state.replaceMode = false;
    DoFindReplace(true);
}

void CWordProcEdit::OnReplace()
{
    const std::optional<FindAnswer> asked = askFindAnswer(this, true);
    if (!asked)
        return;
    const FindAnswer& answer = *asked;
    // Cut here as well, because a queued answer has not passed the length limit of the dialog's
    // fields.
    m_state.find = answer.find.left(WordProcText::kMaxFindText);
    m_state.replace = answer.replace.left(WordProcText::kMaxFindText);
    m_state.matchCase = answer.matchCase;
    m_state.replaceAll = answer.replaceAll;
    m_state.prompt = answer.prompt;
    m_state.replaceMode = true;
    DoFindReplace(true);
}

void CWordProcEdit::OnFindAgain()
{
    // With nothing searched yet there is nothing to find again: the user
    // is asked what to find, as Find does.
    if (m_state.find.isEmpty()) {
        OnFind();
        return;
    }
    DoFindReplace(false);
}

void CWordProcEdit::OnLoadFromFile()
{
    const QString path = KfFileDialog::getOpenFileName(this, QStringLiteral("Text file to import?"),
        QStringLiteral("*.txt"), kTextFilter, QStringLiteral("txt"));
    if (!path.isEmpty())
        InsertFile(path);
}

// Every check comes before the insertion, so a false result means that the document is unchanged
// and the user has seen a message. An empty file is no error: it gives true.
bool CWordProcEdit::InsertFile(const QString& path)
{
    // Only a regular file is read: opening a named pipe or a device would
    // wait for a writer, or read without end, and hang the window.
    const QFileInfo info(path);
    // A path that does not exist passes this test and fails in open below, where errorString
    // supplies the reason.
    if (info.exists() && !info.isFile()) {
        box(this,
            QStringLiteral("%1 could not be opened.\n%2")
                .arg(path, QStringLiteral("It is not a regular file.")),
            MB_OK);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        box(this, QStringLiteral("%1 could not be opened.\n%2").arg(path, file.errorString()), MB_OK);
        return false;
    }
    // At most kMaxImportBytes are taken into memory, however large the file is.
    const QByteArray bytes = file.read(WordProcText::kMaxImportBytes);
    // No bytes alone do not mean a failure, since an empty file reads the same way; the error code
    // tells them apart.
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError) {
        box(this, QStringLiteral("%1 could not be read.\n%2").arg(path, file.errorString()), MB_OK);
        return false;
    }
    // Characters the tables cannot store are replaced by the nearest ones
    // they can, and the user is told how many and where.
    int nReplaced = 0;
    QList<int> lines;
    // Decoding, line breaks and replacement of characters are all done before the length test, so
    // the test measures exactly the text that would be inserted.
    const QString text
        = WordProcText::ToStorable(WordProcText::ToLf(WordProcText::DecodeFile(bytes)), &nReplaced, &lines);
    // A file that is too long is refused whole, while a paste is cut to the room left.
    if (storedLength() + WordProcText::StoredLength(text) > m_nImportLimit) {
        box(this, QStringLiteral("The file is too large to import."), MB_OK);
        return false;
    }
    textCursor().insertText(text);
    ensureCursorVisible();
    if (nReplaced > 0)
        box(this, ReplacedMessage(path, nReplaced, lines), MB_OK);
    return true;
}

void CWordProcEdit::OnSaveToFile()
{
    QString path = KfFileDialog::getSaveFileName(
        this, QStringLiteral("Text file to create?"), QString(), kTextFilter, QStringLiteral("txt"), false);
    if (path.isEmpty())
        return;
    // The overwrite question is asked about the name that is finally written.
    path = WordProcText::ForceExtension(path, QStringLiteral("TXT"));
    // MB_DEFBUTTON2 puts the default on No, so pressing Enter by habit does not overwrite the
    // file. Any answer other than IDYES leaves it alone.
    if (QFileInfo::exists(path)
        && box(this, QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(path),
               MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
            != IDYES)
        return;
    WriteFile(path);
}

// Writes the selection if there is one, otherwise the whole text. An empty document creates no
// file and returns false without a message; a failed write returns false after one.
bool CWordProcEdit::WriteFile(const QString& path)
{
    if (document()->isEmpty())
        return false;
    const QTextCursor cursor = textCursor();
    const QString text = cursor.hasSelection() ? SelectedPlainText() : PlainText();
    const QByteArray bytes = WordProcText::EncodeFile(text);
    QString error;
    if (!WriteWholeFile(path, bytes, &error)) {
        box(this, QStringLiteral("%1 could not be written.\n%2").arg(path, error), MB_OK);
        return false;
    }
    return true;
}

// Works on the selected lines and does nothing without a selection. The bounds are read before the
// text is replaced, because the replacement moves the cursor; the caret is then put back at the
// old start of the selection.
void CWordProcEdit::OnWordwrap()
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() || document()->isEmpty())
        return;
    const int start = cursor.selectionStart();
    const QString joined = WordProcText::JoinLines(PlainText(), start, cursor.selectionEnd());
    ReplaceAllText(joined);
    QTextCursor caret = textCursor();
    caret.setPosition(start);
    setTextCursor(caret);
    ensureCursorVisible();
}

// The session works on its own copy of the text, and this method carries its changes back into the
// control. If the checker cannot be set up, its error is shown and the text stays as it is.
void CWordProcEdit::OnSpellCheck()
{
    const QString folder = userWordFolder();
    CSpellChecker checker(CSpellChecker::DefaultDictionaryBase(),
        folder.isEmpty() ? QString() : CSpellChecker::UserListPath(folder));
    if (!checker.isValid()) {
        box(this, checker.errorString(), MB_OK);
        return;
    }
    CSpellSession session(checker, PlainText());
    if (m_nMaxLength > 0) {
        // A change may not take the text past the field's maximum length, as
        // the field holds no more; a text already longer may still shrink.
        const int limit = std::max(m_nMaxLength, storedLength());
        // With a maximum of 100, a text of 90 may grow to 100, and one that already has 120 may
        // not pass 120. The limit is captured by value because the session keeps the function
        // after this block has ended.
        session.setFits([limit](const QString& text) { return WordProcText::StoredLength(text) <= limit; });
    }
    CCheckSpellingDlg dlg(session, this);
    // pos counts in the session's text. The control must be brought up to date before the
    // selection is set, or an earlier change of a word's length would shift the marked range.
    dlg.Run([this, &session](int pos, int length) {
        // Show the word in the control, with the changes made so far.
        if (session.Text() != PlainText())
            ReplaceAllText(session.Text());
        setSelection(pos, pos + length);
        ensureCursorVisible();
    });
    // A change made after the last word was shown has not reached the control yet. The comparison
    // avoids an undo step when nothing differs.
    if (session.Text() != PlainText())
        ReplaceAllText(session.Text());
    box(this,
        QStringLiteral("Spell Check Complete\n\nWords checked: %1\nWords changed: %2")
            .arg(session.WordsChecked())
            .arg(session.WordsChanged()),
        MB_OK);
}

// The caller owns the menu, although the editor is its Qt parent as well. It has to be released
// while the editor still exists, otherwise both would delete it.
std::unique_ptr<QMenu> CWordProcEdit::CreateContextMenu()
{
    auto menu = std::make_unique<QMenu>(QStringLiteral("WordProcMenu"), this);
    struct Item {
        const char* text;
        int id;
    };
    // The part after the tab is display text for the shortcut column; no shortcut is registered
    // with the action. The keys are handled in keyPressEvent, so a changed letter here needs the
    // same change in IsCommandKey. An entry with a null text becomes a separator.
    const Item items[] = { { "Cu&t\tCtrl+X", ID_WP_CUT }, { "&Copy\tCtrl+C", ID_WP_COPY },
        { "&Paste\tCtrl+V", ID_WP_PASTE }, { "&Undo\tCtrl+Z", ID_WP_UNDO }, { nullptr, 0 },
        { "&Find\tCtrl+F", ID_WP_FIND }, { "Find &again\tCtrl+A", ID_WP_FINDAGAIN },
        { "&Replace\tCtrl+R", ID_WP_REPLACE }, { nullptr, 0 }, { "&Load from file\tCtrl+L", ID_WP_LOAD },
        { "&Save to file\tCtrl+S", ID_WP_SAVE }, { nullptr, 0 }, { "&Wordwrap\tCtrl+W", ID_WP_WORDWRAP },
        { "Spell chec&k\tCtrl+K", ID_WP_SPELL } };
    for (const Item& item : items) {
        if (!item.text) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.text));
        action->setData(item.id);
        // The lambda keeps the number itself, as items no longer exists when the user picks an
        // entry.
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
    return menu;
}

// Takes global screen coordinates. The editor gets the focus first, and the flag stays down while
// the menu is open, so focus coming back does not collapse the selection that Cut or Copy is to
// work on.
void CWordProcEdit::ShowContextMenu(int x, int y)
{
    FocusKeepingSelection();
    std::unique_ptr<QMenu> menu = CreateContextMenu();
    m_bCollapseOnFocus = 0;
    menu->exec(QPoint(x, y));
    m_bCollapseOnFocus = 1;
}

// Cut, copy, paste and undo are the base class's own. Paste comes back through insertFromMimeData,
// so it obeys the character and length rules too. An unknown id does nothing.
void CWordProcEdit::OnCommand(int id)
{
    switch (id) {
    case ID_WP_CUT:
        cut();
        break;
    case ID_WP_COPY:
        copy();
        break;
    case ID_WP_PASTE:
        paste();
        break;
    case ID_WP_UNDO:
        undo();
        break;
    case ID_WP_FIND:
        OnFind();
        break;
    case ID_WP_FINDAGAIN:
        OnFindAgain();
        break;
    case ID_WP_REPLACE:
        OnReplace();
        break;
    case ID_WP_LOAD:
        OnLoadFromFile();
        break;
    case ID_WP_SAVE:
        OnSaveToFile();
        break;
    case ID_WP_WORDWRAP:
        OnWordwrap();
        break;
    case ID_WP_SPELL:
        OnSpellCheck();
        break;
    default:
        break;
    }
}

// Ctrl must be down without Alt or Meta, so AltGr characters that arrive as Ctrl+Alt are still
// typed. Shift is not part of the mask: Ctrl+Shift+F counts as Ctrl+F. When the result is false,
// id is left untouched.
bool CWordProcEdit::IsCommandKey(const QKeyEvent* event, int* id)
{
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        != Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_F:
        *id = ID_WP_FIND;
        return true;
    // Ctrl+A would select everything in the base class; keyPressEvent asks this method first, so
    // it finds again instead.
    case Qt::Key_A:
        *id = ID_WP_FINDAGAIN;
        return true;
    case Qt::Key_R:
        *id = ID_WP_REPLACE;
        return true;
    case Qt::Key_L:
        *id = ID_WP_LOAD;
        return true;
    case Qt::Key_S:
        *id = ID_WP_SAVE;
        return true;
    case Qt::Key_W:
        *id = ID_WP_WORDWRAP;
        return true;
    case Qt::Key_K:
        *id = ID_WP_SPELL;
        return true;
    default:
        return false;
    }
}

bool CWordProcEdit::event(QEvent* event)
{
    // The control's own Ctrl keys win over window shortcuts while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        int id = 0;
        if (IsCommandKey(static_cast<QKeyEvent*>(event), &id)) {
            // Accepting the override makes Qt deliver the key as a normal key press to this
            // control. The command itself runs there, in keyPressEvent, and not here.
            event->accept();
            return true;
        }
    }
    return QPlainTextEdit::event(event);
}

// Commands come first, then characters that need replacing, then those without room; what is left
// goes to the base class. The order matters because AcceptsInsert also refuses characters outside
// Cp1252, which would then be reported as a length problem.
void CWordProcEdit::keyPressEvent(QKeyEvent* event)
{
    int id = 0;
    if (IsCommandKey(event, &id)) {
        event->accept();
        OnCommand(id);
        return;
    }
    const QString typed = event->text();
    // Enter arrives as "\r", which is not printable but does add to the text. Backspace and other
    // control characters fail this test and go to the base class, so deleting still works in a
    // full field.
    const bool printable = !typed.isEmpty() && (typed[0].isPrint() || typed == QStringLiteral("\r"));
    if (printable && !(event->modifiers() & Qt::ControlModifier) && !IsCp1252(typed)) {
        event->accept();
        InsertFitted(typed);
        return;
    }
    // In a full field a letter typed over a selected one is still accepted, because RoomForInsert
    // gives the selected length back.
    if (printable && !(event->modifiers() & Qt::ControlModifier) && !AcceptsInsert(typed)) {
        event->accept(); // refused at the length limit, and said
        TextFitNotice::ReportCut(this, m_nMaxLength);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool CWordProcEdit::CollapsesOnFocus(Qt::FocusReason reason)
{
    // The keyboard moving into the control (Tab, Shift+Tab, a mnemonic, a
    // call from code) collapses the selection.  The window getting the
    // activation back (a dialog or another window closed, the user switched
    // back) and a popup menu closing keep it, as does a click, which puts the
    // caret itself.
    switch (reason) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MouseFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

void CWordProcEdit::focusInEvent(QFocusEvent* event)
{
    if (m_bCollapseOnFocus && CollapsesOnFocus(event->reason())) {
        // Setting the position without KeepAnchor drops the selection: one from 4 to 9 leaves the
        // caret at 4.
        QTextCursor cursor = textCursor();
        cursor.setPosition(cursor.selectionStart());
        setTextCursor(cursor);
        ensureCursorVisible();
    }
    QPlainTextEdit::focusInEvent(event);
}

bool CWordProcEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

// Paste and drop both end here. The base class is not called, as it would insert the text without
// the checks, and line breaks become LF so that FittingPart counts them as two.
void CWordProcEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    InsertFitted(WordProcText::ToLf(source->text()));
}

// Characters are replaced first and the result is cut second, so the cut measures what is really
// inserted. With room for 3, five letters give three inserted and a notice about the rest.
void CWordProcEdit::InsertFitted(const QString& text)
{
    int changed = 0;
    const QString fitted = FitCp1252(text, &changed);
    // What passes the length limit is left out, and said.
    const QString part = FittingPart(fitted, RoomForInsert());
    // Inserting an empty text would still delete the selection, so nothing is done when no
    // character fits.
    if (!part.isEmpty()) {
        textCursor().insertText(part);
        ensureCursorVisible();
    }
    TextFitNotice::Report(this, changed);
    if (part.size() < fitted.size())
        TextFitNotice::ReportCut(this, m_nMaxLength);
}

// Text still being composed passes through unchecked; the rules apply when the input method
// commits it. They are those of InsertFitted, but the base class does the insertion so that the
// composition state stays correct.
void CWordProcEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    int changed = 0;
    const QString fitted = FitCp1252(commit, &changed);
    const QString part = FittingPart(fitted, RoomForInsert());
    // Compared with the original commit text, so both a replaced character and a cut lead to the
    // new event.
    if (part != commit) {
        QInputMethodEvent fixed(event->preeditString(), event->attributes());
        // The replacement range is carried over, so the base class still removes the text the
        // input method meant to replace.
        fixed.setCommitString(part, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&fixed);
        // The base class saw the copy, so the original event has to be accepted here.
        event->accept();
    } else {
        QPlainTextEdit::inputMethodEvent(event);
    }
    TextFitNotice::Report(this, changed);
    if (part.size() < fitted.size())
        TextFitNotice::ReportCut(this, m_nMaxLength);
}

void CWordProcEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted so that the event does not go on to the parent, which could open a menu of its own.
    event->accept();
    ShowContextMenu(event->globalPos().x(), event->globalPos().y());
}
