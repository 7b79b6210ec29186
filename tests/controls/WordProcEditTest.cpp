#include "controls/CCheckSpellingDlg.h"
#include "controls/CFindDlg.h"
#include "controls/CReplaceDlg.h"
#include "controls/CWordProcEdit.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "controls/TextFitNotice.h"
#include "platform/spell/CSpellChecker.h"
#include "platform/spell/CSpellSession.h"

#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Types characters that have no key of their own (any Unicode text).
void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class WordProcEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KfMessageBox::setHeadless(true);
        KfMessageBox::clearAnswers();
        KfMessageBox::clearHistory();
        KfFileDialog::setHeadless(true);
        KfFileDialog::clearNextFileNames();
        CWordProcEdit::clearFindAnswers();
        CCheckSpellingDlg::clearDecisions();
        CWordProcEdit::setUserWordFolder(folder.path());
        edit.show();
    }
    void TearDown() override
    {
        KfMessageBox::clearAnswers();
        CWordProcEdit::clearFindAnswers();
        CCheckSpellingDlg::clearDecisions();
        CWordProcEdit::setUserWordFolder(QString());
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return folder.file(name);
    }

    kftest::TempFolder folder;
    CWordProcEdit edit;
};

TEST_F(WordProcEditTest, OwnerTextKeepsCrLf)
{
    edit.setText(QStringLiteral("one\r\ntwo\r\n\r\nthree"));
    EXPECT_EQ(edit.text(), QStringLiteral("one\r\ntwo\r\n\r\nthree"));
    EXPECT_EQ(edit.storedLength(), 17);
    EXPECT_EQ(edit.document()->blockCount(), 4);
}

TEST_F(WordProcEditTest, CtrlKeysRunTheCommands)
{
    edit.setText(QStringLiteral("Dear Smith, dear SMITH"));
    CWordProcEdit::setNextFindAnswer({ false, QStringLiteral("smith"), QString(), false, false, false });
    QTest::keyClick(&edit, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("Smith"));
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier); // Find again, not select all
    EXPECT_EQ(edit.selectionStart(), 17);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("'smith' not found"));

    CWordProcEdit::setNextFindAnswer(
        { false, QStringLiteral("dear"), QStringLiteral("Hi"), false, true, false });
    QTest::keyClick(&edit, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("Hi Smith, Hi SMITH"));

    // A cancelled dialog changes nothing, the find state included.
    CWordProcEdit::setNextFindAnswer({ true, QStringLiteral("zz"), QString(), false, false, false });
    edit.OnFind();
    EXPECT_EQ(edit.findState().find, QStringLiteral("dear"));
}

TEST_F(WordProcEditTest, ReplacementsKeepTheTypingRules)
{
    // Replace all stops before the text outgrows the field.
    edit.setMaxLength(10);
    edit.setText(QStringLiteral("ab ab ab"));
    CWordProcEdit::setNextFindAnswer(
        { false, QStringLiteral("ab"), QStringLiteral("XYZ"), false, true, false });
    edit.OnReplace();
    EXPECT_EQ(edit.text(), QStringLiteral("XYZ XYZ ab"));
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("ab"));

    // A replacement the tables cannot store is refused.
    edit.setMaxLength(0);
    CWordProcEdit::setNextFindAnswer(
        { false, QStringLiteral("XYZ"), QString::fromUtf8("\u4e2d"), false, true, false });
    edit.OnReplace();
    EXPECT_EQ(edit.text(), QStringLiteral("XYZ XYZ ab"));

    // The entries of the find, replace and spelling dialogs bring such
    // characters into what Windows-1252 holds as they are typed or pasted.
    CFindDlg find;
    CReplaceDlg replace;
    CSpellChecker checker(QStringLiteral("/nonexistent/dictionary"), QString());
    CSpellSession session(checker, QString());
    CCheckSpellingDlg spelling(session);
    for (QLineEdit* entry :
        { find.findEdit(), replace.findEdit(), replace.replaceEdit(), spelling.changeToEdit() }) {
        entry->insert(QString::fromUtf8("x\u4e2d\u1ec5"));
        EXPECT_EQ(entry->text(), QString::fromUtf8("xZhonge"));
        entry->insert(QString::fromUtf8("é€"));
        EXPECT_EQ(entry->text(), QString::fromUtf8("xZhongeé€"));
    }
}

TEST_F(WordProcEditTest, LongFindTextsAreCutTo39Characters)
{
    const QString longText(45, QLatin1Char('a'));
    edit.setText(longText);
    CWordProcEdit::setNextFindAnswer(
        { false, longText, longText + QStringLiteral("b"), false, false, false });
    edit.OnReplace();
    EXPECT_EQ(edit.findState().find.size(), 39);
    EXPECT_EQ(edit.findState().replace.size(), 39);
}

TEST_F(WordProcEditTest, ContextMenuItemsAndCommands)
{
    auto menu = edit.CreateContextMenu();
    QStringList texts;
    QList<int> ids;
    for (QAction* a : menu->actions()) {
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        ids << a->data().toInt();
    }
    EXPECT_EQ(texts,
        (QStringList { "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "&Undo\tCtrl+Z", "-",
            "&Find\tCtrl+F", "Find &again\tCtrl+A", "&Replace\tCtrl+R", "-", "&Load from file\tCtrl+L",
            "&Save to file\tCtrl+S", "-", "&Wordwrap\tCtrl+W", "Spell chec&k\tCtrl+K" }));
    EXPECT_EQ(ids,
        (QList<int> {
            32886, 32885, 32887, 32888, 0, 32889, 32890, 32891, 0, 32892, 32893, 0, 32894, 32995 }));
    edit.setText(QStringLiteral("a\r\nb"));
    edit.selectAll();
    menu->actions()[12]->trigger(); // Wordwrap
    EXPECT_EQ(edit.text(), QStringLiteral("a b"));
}

TEST_F(WordProcEditTest, WordwrapNeedsASelectionAndCanBeUndone)
{
    edit.setText(QStringLiteral("one\r\ntwo\r\n\r\nthree"));
    QTest::keyClick(&edit, Qt::Key_W, Qt::ControlModifier); // nothing selected
    EXPECT_EQ(edit.text(), QStringLiteral("one\r\ntwo\r\n\r\nthree"));
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("one two\r\n\r\nthree"));
    EXPECT_EQ(edit.textCursor().position(), 0);
    edit.undo();
    EXPECT_EQ(edit.text(), QStringLiteral("one\r\ntwo\r\n\r\nthree"));
}

TEST_F(WordProcEditTest, BringsTypedAndPastedTextIntoWindows1252AndSaysWhatItChangedOrLeftOut)
{
    // Typed: the nearest that Windows-1252 holds, another script in Latin
    // letters.
    Type(&edit, QString::fromUtf8("é€\u4e2d!\u1ec5"));
    EXPECT_EQ(edit.text(), QString::fromUtf8("é€Zhong!e"));
    // Pasted: never dropped whole; a letter and its separate mark compose.
    QApplication::clipboard()->setText(QString::fromUtf8(" Nguy\u1ec5n Jose\u0301"));
    edit.paste();
    EXPECT_EQ(edit.text(), QString::fromUtf8("é€Zhong!e Nguyen José"));
    // Committed by an input method (a compose key, a dead key).
    QInputMethodEvent compose;
    compose.setCommitString(QString::fromUtf8("\u1ec5"));
    QApplication::sendEvent(&edit, &compose);
    EXPECT_EQ(edit.text(), QString::fromUtf8("é€Zhong!e Nguyen Josée"));
    // Told in the window's notice with every character counted, never in a
    // box that would take the next keys.
    QCoreApplication::processEvents();
    EXPECT_TRUE(KfMessageBox::history().empty());
    EXPECT_EQ(TextFitNotice::Text(&edit),
        QStringLiteral(
            "4 characters that Windows-1252 cannot hold were changed to the nearest it can in the text "
            "you typed or pasted."));
    QWidget* notice = TextFitNotice::NoticeWidget(&edit);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(QApplication::focusWidget(), &edit);

    // What passes the length limit is left out, and said the same way.
    edit.setText(QString());
    edit.setMaxLength(5);
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    QTest::keyClick(&edit, Qt::Key_Return); // a line break counts two
    QTest::keyClick(&edit, Qt::Key_D);
    EXPECT_EQ(edit.text(), QStringLiteral("abc\r\n"));
    EXPECT_EQ(edit.importLimit(), 5);
    EXPECT_TRUE(TextFitNotice::Text(&edit).endsWith(TextFitNotice::CutMessage(5)));
    edit.setText(QString());
    QApplication::clipboard()->setText(QStringLiteral("Apt 1207"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("Apt 1"));
    QApplication::clipboard()->setText(QStringLiteral("x"));
    edit.selectAll();
    edit.paste(); // a pasted text replaces the selection
    EXPECT_EQ(edit.text(), QStringLiteral("x"));
    EXPECT_TRUE(KfMessageBox::history().empty());
}

// Find again before any search asks what to find, as Find does, instead of
// a box saying that nothing ('') was found.
TEST_F(WordProcEditTest, FindAgainBeforeAnySearchOpensFind)
{
    edit.setText(QStringLiteral("Dear Smith"));
    CWordProcEdit::setNextFindAnswer({ false, QStringLiteral("smith"), QString(), false, false, false });
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(KfMessageBox::history().empty()) << KfMessageBox::lastText().toStdString();
    EXPECT_EQ(edit.findState().find, QStringLiteral("smith"));
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("Smith"));
    // Afterwards it finds again as before.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("'smith' not found"));
}

TEST_F(WordProcEditTest, LoadingInsertsAtTheCaretUpTo30000Bytes)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        int limit;
        QString before;
        QString expected; // empty: unchanged
        const char* message;
    } cases[] = {
        { "big", QByteArray(40000, 'x'), 50000, QString(), QString(30000, QLatin1Char('x')), "" },
        { "too large", QByteArray(100, 'x'), 102, QStringLiteral("abc"), QString(),
            "The file is too large to import." },
        { "lines", QByteArray("one\r\ntwo"), 1000, QStringLiteral("[]"), QStringLiteral("[one\r\ntwo]"), "" },
        { "utf8", QByteArray("caf\xc3\xa9"), 1000, QString(), QString::fromUtf8("café"), "" },
        { "cp1252", QByteArray("caf\xe9"), 1000, QString(), QString::fromUtf8("café"), "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KfMessageBox::clearHistory();
        edit.setText(c.before);
        edit.setImportLimit(c.limit);
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(c.before.isEmpty() ? 0 : 1);
        edit.setTextCursor(cursor);
        KfFileDialog::setNextFileName(write(QStringLiteral("in.txt"), c.bytes));
        QTest::keyClick(&edit, Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), c.expected.isEmpty() ? c.before : c.expected);
        EXPECT_EQ(KfMessageBox::lastText(), QString::fromLatin1(c.message));
    }
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("Text file to import?"));
    EXPECT_EQ(KfFileDialog::lastRequest().filter, QStringLiteral("Text files|*.txt||"));

    EXPECT_FALSE(edit.InsertFile(folder.file(QStringLiteral("missing.txt"))));
    EXPECT_TRUE(KfMessageBox::lastText().contains(QStringLiteral("missing.txt")));
}

// A named pipe chosen as the text file is refused at once with a message,
// instead of a read that waits for a writer for ever (an alarm ends the
// test should it wait).
TEST_F(WordProcEditTest, ANamedPipeIsRefusedAsATextFileWithoutWaiting)
{
    const QString pipe = folder.file(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    edit.setText(QStringLiteral("kept"));
    KfMessageBox::clearHistory();
    ::alarm(20);
    const bool inserted = edit.InsertFile(pipe);
    ::alarm(0);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(edit.text(), QStringLiteral("kept"));
    EXPECT_EQ(KfMessageBox::lastText(),
        QStringLiteral("%1 could not be opened.\nIt is not a regular file.").arg(pipe));
}

TEST_F(WordProcEditTest, LoadingReplacesWhatCannotBeStoredAndSaysSo)
{
    // Each character Windows-1252 lacks becomes the nearest one it has; the
    // box counts them and names the lines.
    edit.setText(QString());
    KfMessageBox::clearHistory();
    KfFileDialog::setNextFileName(write(QStringLiteral("names.txt"),
        QString::fromUtf8("Zoë Kovač\r\nplain\r\nŐrs \u4e2d and \xef\xac\x81ne").toUtf8()));
    QTest::keyClick(&edit, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QString::fromUtf8("Zoë Kovac\r\nplain\r\nOrs Zhong and fine"));
    EXPECT_EQ(KfMessageBox::lastText(),
        QStringLiteral("4 character(s) of names.txt cannot be stored in a reunion file and were replaced "
                       "by the nearest ones that can (line 1, 3)."));

    // A file that holds only storable text says nothing.
    edit.setText(QString());
    KfMessageBox::clearHistory();
    KfFileDialog::setNextFileName(write(QStringLiteral("plain.txt"), QByteArray("caf\xe9")));
    QTest::keyClick(&edit, Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(KfMessageBox::history().empty());
}

TEST_F(WordProcEditTest, NonBreakingSpacesAndShiftEnterBreaksSurvive)
{
    const QString nbsp = QString(QChar(0x00A0));
    edit.setText(QStringLiteral("10") + nbsp + QStringLiteral("km"));
    EXPECT_EQ(edit.text(), QStringLiteral("10") + nbsp + QStringLiteral("km"));
    EXPECT_EQ(edit.storedLength(), 5);

    // Shift+Enter breaks the line inside a paragraph: stored as CR LF and
    // counted as two characters, like Enter.
    edit.setText(QString());
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&edit, QStringLiteral("cd"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab\r\ncd"));
    EXPECT_EQ(edit.storedLength(), 6);

    const QString path = folder.file(QStringLiteral("out.txt"));
    ASSERT_TRUE(edit.WriteFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("ab\r\ncd"));

    // The maximum length sees the Shift+Enter break as two characters.
    edit.setText(QString());
    edit.setMaxLength(3);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));

    // Wordwrap joins a Shift+Enter break like any other and keeps the
    // non-breaking space.
    edit.setMaxLength(0);
    edit.setText(QString());
    QTest::keyClicks(&edit, QStringLiteral("one"));
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    Type(&edit, QStringLiteral("two") + nbsp + QStringLiteral("3"));
    edit.selectAll();
    edit.OnWordwrap();
    EXPECT_EQ(edit.text(), QStringLiteral("one two") + nbsp + QStringLiteral("3"));
}

TEST_F(WordProcEditTest, SavingWritesTheSelectionOrTheWholeTextAsTxt)
{
    edit.setText(QString::fromUtf8("café\r\nline two"));
    KfFileDialog::setNextFileName(folder.file(QStringLiteral("out.doc")));
    QTest::keyClick(&edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(
        kftest::readFile(folder.file(QStringLiteral("out.TXT"))), QByteArray("caf\xc3\xa9\r\nline two"));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("out.doc"))));
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("Text file to create?"));

    edit.setSelection(5, 9); // "line"
    KfFileDialog::setNextFileName(folder.file(QStringLiteral("part")));
    edit.OnSaveToFile();
    EXPECT_EQ(kftest::readFile(folder.file(QStringLiteral("part.txt"))), QByteArray("line"));

    // The overwrite question names the file finally written; No keeps it.
    KfMessageBox::setNextAnswer(IDNO);
    KfFileDialog::setNextFileName(folder.file(QStringLiteral("out.rtf")));
    edit.OnSaveToFile();
    EXPECT_TRUE(KfMessageBox::lastText().startsWith(folder.file(QStringLiteral("out.TXT"))));
    EXPECT_EQ(
        kftest::readFile(folder.file(QStringLiteral("out.TXT"))), QByteArray("caf\xc3\xa9\r\nline two"));

    // An empty control writes nothing and creates no file.
    edit.setText(QString());
    EXPECT_FALSE(edit.WriteFile(folder.file(QStringLiteral("empty.txt"))));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("empty.txt"))));

    // A folder that cannot be written reports the failure.
    edit.setText(QStringLiteral("x"));
    EXPECT_FALSE(edit.WriteFile(QStringLiteral("/nonexistent-folder/x.txt")));
    EXPECT_TRUE(KfMessageBox::lastText().contains(QStringLiteral("could not be written")));
}

TEST_F(WordProcEditTest, SpellCheckWithInjectedDecisions)
{
    using A = CCheckSpellingDlg::Action;
    edit.setText(QStringLiteral("Teh reunion is Teh best. Kinfoldia rocks, zzyzxq."));
    CCheckSpellingDlg::setNextDecision({ A::ChangeAll, QStringLiteral("The") }); // Teh
    CCheckSpellingDlg::setNextDecision({ A::Add, QString() }); // Kinfoldia
    CCheckSpellingDlg::setNextDecision({ A::Ignore, QString() }); // zzyzxq
    QTest::keyClick(&edit, Qt::Key_K, Qt::ControlModifier);
    // The second "Teh" is changed by Change All without a stop.
    EXPECT_EQ(edit.text(), QStringLiteral("The reunion is The best. Kinfoldia rocks, zzyzxq."));
    EXPECT_EQ(KfMessageBox::lastText(),
        QStringLiteral("Spell Check Complete\n\nWords checked: 8\nWords changed: 2"));
    EXPECT_TRUE(kftest::readFile(folder.file(QStringLiteral("SPL_USER.TLX"))).contains("Kinfoldia"));

    // Cancel ends the check; the completion text still follows.
    edit.setText(QStringLiteral("wrnog and wrnog"));
    CCheckSpellingDlg::setNextDecision({ A::Cancel, QString() });
    edit.OnSpellCheck();
    EXPECT_EQ(edit.text(), QStringLiteral("wrnog and wrnog"));
    EXPECT_EQ(KfMessageBox::lastText(),
        QStringLiteral("Spell Check Complete\n\nWords checked: 1\nWords changed: 0"));
}

TEST_F(WordProcEditTest, SpellCheckChangeKeepsTheMaximumLength)
{
    using A = CCheckSpellingDlg::Action;
    struct Case {
        const char* name;
        const char* text;
        int maxLength;
        std::vector<CCheckSpellingDlg::Decision> decisions;
        const char* expected;
        int refusals; // messages about a change that would not fit
        int changed;
    };
    const Case cases[] = {
        // A change that would take the text past its limit is refused and
        // the same word asked again; another choice then goes on.
        { "too long, then a shorter change", "We recieve it", 16,
            { { A::Change, QStringLiteral("receive every") }, { A::Change, QStringLiteral("get") } },
            "We get it", 1, 1 },
        { "too long, then ignored", "We recieve it", 16,
            { { A::Change, QStringLiteral("receive every") }, { A::Ignore, QString() } }, "We recieve it", 1,
            0 },
        // Exactly at the limit, counting the line break as CR LF.
        { "exactly at the limit", "We\nrecieve it", 15, { { A::Change, QStringLiteral("receives") } },
            "We\r\nreceives it", 0, 1 },
        { "one over the limit", "We\nrecieve it", 14,
            { { A::Change, QStringLiteral("receives") }, { A::Cancel, QString() } }, "We\r\nrecieve it", 1,
            0 },
        // Change All goes on without a stop while the text fits, and stops
        // at the first occurrence that would not.
        { "change all up to the limit", "Teh Teh Teh", 13,
            { { A::ChangeAll, QStringLiteral("Thee") }, { A::Change, QStringLiteral("The") } },
            "Thee Thee The", 0, 3 },
        { "change all refused at once", "Teh Teh", 7,
            { { A::ChangeAll, QStringLiteral("Thee") }, { A::Ignore, QString() },
                { A::Change, QStringLiteral("The") } },
            "Teh The", 1, 1 },
        // A text already longer than its limit may still be shortened.
        { "already over the limit", "Tehh is here", 5, { { A::Change, QStringLiteral("The") } },
            "The is here", 0, 1 },
    };
    const QString refusal = QStringLiteral("longer than this field can hold");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KfMessageBox::clearHistory();
        CCheckSpellingDlg::clearDecisions();
        edit.setMaxLength(0);
        edit.setText(QString::fromLatin1(c.text));
        const int before = edit.storedLength();
        edit.setMaxLength(c.maxLength);
        for (const CCheckSpellingDlg::Decision& d : c.decisions)
            CCheckSpellingDlg::setNextDecision(d);
        edit.OnSpellCheck();
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.expected));
        EXPECT_LE(edit.storedLength(), std::max(c.maxLength, before));
        int refusals = 0;
        for (const KfMessageBox::Shown& shown : KfMessageBox::history())
            refusals += shown.text.contains(refusal) ? 1 : 0;
        EXPECT_EQ(refusals, c.refusals);
        EXPECT_TRUE(KfMessageBox::lastText().endsWith(QStringLiteral("Words changed: %1").arg(c.changed)))
            << KfMessageBox::lastText().toStdString();
    }
}

TEST_F(WordProcEditTest, FocusCollapsesTheSelectionToItsStart)
{
    // The focus events as the window system delivers them, whatever the
    // platform does with real focus: the keyboard moving in collapses the
    // selection to its start, the window getting the activation back (a
    // dialog closed, the user switched back) and a popup closing keep it.
    const struct {
        Qt::FocusReason reason;
        bool collapses;
    } cases[] = {
        { Qt::TabFocusReason, true },
        { Qt::BacktabFocusReason, true },
        { Qt::ShortcutFocusReason, true },
        { Qt::OtherFocusReason, true },
        { Qt::ActiveWindowFocusReason, false },
        { Qt::PopupFocusReason, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        edit.setText(QStringLiteral("hello world"));
        edit.setSelection(2, 7);
        QFocusEvent in(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(&edit, &in);
        EXPECT_EQ(edit.textCursor().hasSelection(), !c.collapses);
        EXPECT_EQ(edit.selectionStart(), 2);
        EXPECT_EQ(edit.textCursor().position(), c.collapses ? 2 : 7);
    }
    // A found occurrence keeps its selection when the control takes the focus.
    CWordProcEdit::setNextFindAnswer({ false, QStringLiteral("world"), QString(), false, false, false });
    edit.OnFind();
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("world"));
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&edit, &back);
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("world"));
}

} // namespace
