#pragma once
// The multi-line edit of every note, description and letter-text field: a
// plain text editor with a context menu and Ctrl keys for find, find again,
// replace, loading and saving text files, joining wrapped lines and spell
// checking.
//
// Line breaks: the owner gets and sets the text with CR LF breaks (text(),
// setText()); the editor works with single line breaks inside. Typed and
// pasted characters that Windows-1252 cannot hold become the nearest it
// holds, and a maximum length (in stored characters, CR LF counting two)
// can be set; either change is told in the window's notice (TextFitNotice),
// never in a box that would take the next keys.

#include "controls/CFindReplace.h"

#include <QList>
#include <QPlainTextEdit>
#include <QString>

#include <memory>

class QMenu;

class CWordProcEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    // Commands of the context menu.
    static constexpr int ID_WP_CUT = 32886;
    static constexpr int ID_WP_COPY = 32885;
    static constexpr int ID_WP_PASTE = 32887;
    static constexpr int ID_WP_UNDO = 32888;
    static constexpr int ID_WP_FIND = 32889;
    static constexpr int ID_WP_FINDAGAIN = 32890;
    static constexpr int ID_WP_REPLACE = 32891;
    static constexpr int ID_WP_LOAD = 32892;
    static constexpr int ID_WP_SAVE = 32893;
    static constexpr int ID_WP_WORDWRAP = 32894;
    static constexpr int ID_WP_SPELL = 32995;

    explicit CWordProcEdit(QWidget* parent = nullptr);
    ~CWordProcEdit() override;

    // The text with CR LF line breaks, as the tables store it.
    QString text() const;
    void setText(const QString& text);
    // 0: no limit. The import limit follows the maximum length.
    void setMaxLength(int length);
    int maxLength() const { return m_nMaxLength; }
    // Length with CR LF breaks.
    int storedLength() const;
    // The text with single line breaks ('\n', Shift+Enter breaks too) and
    // every other character as typed, non-breaking spaces included.
    QString PlainText() const;

    // What a load says when it had to replace characters.
    static QString ReplacedMessage(const QString& path, int nReplaced, const QList<int>& lines);

    // Selection in the editor's own positions (single line breaks).
    void setSelection(int from, int to);
    int selectionStart() const;
    int selectionEnd() const;

    // The commands.
    void OnFind();
    void OnFindAgain();
    void OnReplace();
    void OnLoadFromFile();
    void OnSaveToFile();
    void OnWordwrap();
    void OnSpellCheck();
    bool InsertFile(const QString& path); // true when text was inserted
    bool WriteFile(const QString& path); // true when a file was written

    int FindNext(int start, const QString& text, bool matchCase);
    void DoFindReplace(bool fromTop);

    // Builds the context menu (for tests: its items and commands).
    std::unique_ptr<QMenu> CreateContextMenu();
    void ShowContextMenu(int x, int y);
    // Runs a menu command by its identifier.
    void OnCommand(int id);

    const CFindReplace::State& findState() const { return m_state; }
    int importLimit() const { return m_nImportLimit; }
    void setImportLimit(int limit) { m_nImportLimit = limit; }

    // Test seam: the next find or replace dialog is answered with these
    // values instead of being shown (cancelled = the user cancelled).
    struct FindAnswer {
        bool cancelled = false;
        QString find;
        QString replace;
        bool matchCase = false;
        bool replaceAll = false;
        bool prompt = false;
    };
    static void setNextFindAnswer(const FindAnswer& answer);
    static void clearFindAnswers();

    // The folder of the user's spell-check word list (ends with '/'); by
    // default the user data folder.
    static void setUserWordFolder(const QString& folder);
    static QString userWordFolder();

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    class EditTarget;
    bool AcceptsInsert(const QString& text) const;
    // Stored characters an insert at the caret may take (the selection
    // counts as free).
    int RoomForInsert() const;
    // The start of text that takes at most room stored characters.
    static QString FittingPart(const QString& text, int room);
    // Inserts typed or pasted text at the caret brought into what
    // Windows-1252 holds, as much of it as the length limit allows; the
    // window's notice tells what was changed or left out.
    void InsertFitted(const QString& text);
    void ReplaceAllText(const QString& text);
    QString SelectedPlainText() const;
    void FocusKeepingSelection();
    static bool IsCommandKey(const QKeyEvent* event, int* id);
    static bool CollapsesOnFocus(Qt::FocusReason reason);

    CFindReplace::State m_state;
    int m_nImportLimit = 30000;
    int m_bCollapseOnFocus = 1;
    int m_nMaxLength = 0;
};
