/*
 * Exercises message boxes, file dialogs and the progress, wait and import dialogs with Google Test
 * against live Qt widgets. Message boxes and file dialogs are driven through static calls, so
 * queued answers, history and the headless switch carry over between tests unless the fixture
 * resets them. Queued answers must be set before the call that consumes them, and a call that
 * blocks needs a timer started beforehand. The main dialog owner and the default folder provider
 * also outlive a test body, so tests that set them undo it at the end. Owner windows are declared
 * before their dialogs, because a child on the stack must be destroyed before its parent.
 */
#include "controls/CImportProgressDlg.h"
#include "controls/CProgressDlg.h"
#include "controls/CWaitDlg.h"
#include "controls/KfFileDialog.h"
#include "controls/KfMessageBox.h"
#include "platform/windowing/WindowPlacement.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Gives each test that uses it empty queues and headless mode, in which a box answers at once
// instead of waiting for a user. Tests that want a real box must switch headless off themselves
// and back on afterwards.
class Headless : public ::testing::Test {
protected:
    void SetUp() override
    {
        KfMessageBox::setHeadless(true);
        KfMessageBox::clearAnswers();
        KfMessageBox::clearHistory();
        KfFileDialog::setHeadless(true);
        KfFileDialog::clearNextFileNames();
    }
    // Drops answers a test queued but did not use, so they cannot answer a box in a later test,
    // including one written with plain TEST that has no SetUp to clear them. The message history
    // is left alone here and cleared by the next SetUp.
    void TearDown() override
    {
        KfMessageBox::clearAnswers();
        KfFileDialog::clearNextFileNames();
    }
};

using MessageBoxTest = Headless;
using FileDialogTest = Headless;
using ProgressDlgTest = Headless;
using WaitDlgTest = Headless;

// The default-button bits pick by position: MB_YESNOCANCEL with MB_DEFBUTTON3 takes the third of
// Yes, No, Cancel and gives IDCANCEL. A position the box does not have falls back to the first
// button, as in the last case. A style without icon bits counts as an exclamation, and MB_ICONSTOP
// is another name for the MB_ICONHAND value.
TEST_F(MessageBoxTest, DefaultButtonAndIconFollowTheStyle)
{
    struct Case {
        unsigned type;
        int answer;
        unsigned icon;
    } cases[] = {
        { MB_OK, IDOK, MB_ICONEXCLAMATION }, { MB_OKCANCEL, IDOK, MB_ICONEXCLAMATION },
        { MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, MB_ICONEXCLAMATION },
        { MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO, MB_ICONQUESTION },
        { MB_YESNOCANCEL, IDYES, MB_ICONEXCLAMATION },
        { MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONSTOP, IDCANCEL, MB_ICONHAND },
        { MB_OK | MB_ICONINFORMATION | MB_DEFBUTTON3, IDOK, MB_ICONASTERISK }, // no third button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(KfMessageBox::defaultAnswer(c.type), c.answer);
        EXPECT_EQ(KfMessageBox::effectiveIcon(c.type), c.icon);
        // Headless, a box without a queued answer takes its default button.
        EXPECT_EQ(KfMessageBox::AfxMessageBox(QStringLiteral("text"), c.type), c.answer);
    }
}

TEST_F(MessageBoxTest, QueuedAnswersComeInOrderAndEveryBoxIsRecorded)
{
    // Both entry points, AfxMessageBox and show, draw on this one queue, first in, first out: IDNO
    // goes to the first box and IDCANCEL to the second.
    KfMessageBox::setNextAnswer(IDNO);
    KfMessageBox::setNextAnswer(IDCANCEL);
    EXPECT_EQ(KfMessageBox::AfxMessageBox(QStringLiteral("First?"), MB_YESNO), IDNO);
    EXPECT_EQ(KfMessageBox::show(nullptr, QStringLiteral("Second?"), QStringLiteral("Other"), MB_YESNOCANCEL),
        IDCANCEL);
    EXPECT_EQ(KfMessageBox::AfxMessageBox(QStringLiteral("Third")), IDOK); // queue used up

    const auto& shown = KfMessageBox::history();
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter history.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, QStringLiteral("First?"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Kinfold"));
    EXPECT_EQ(shown[1].caption, QStringLiteral("Other"));
    EXPECT_EQ(shown[1].type, MB_YESNOCANCEL);
    EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("Third"));
}

TEST_F(MessageBoxTest, RealBoxClosedWithEscapeAnswersCancelOrNo)
{
    // Restores headless mode from a destructor, so the switch is put back however the test body is
    // left. Otherwise later tests would open real boxes and wait for input.
    struct RealWindows {
        RealWindows() { KfMessageBox::setHeadless(false); }
        ~RealWindows() { KfMessageBox::setHeadless(true); }
    } real;
    // Escape needs an answer even where the box has no Cancel button: Yes/No reports IDNO and a
    // lone OK reports IDOK.
    struct Case {
        unsigned type;
        int answer;
    } cases[]
        = { { MB_OKCANCEL, IDCANCEL }, { MB_YESNO, IDNO }, { MB_YESNOCANCEL, IDCANCEL }, { MB_OK, IDOK } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Must be queued before the box is opened, since AfxMessageBox returns only once the box
        // is closed. The lambda runs inside the box's own event loop, and a failed ASSERT in it
        // leaves only the lambda, not the test.
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Kinfold"));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        EXPECT_EQ(KfMessageBox::AfxMessageBox(QStringLiteral("Close me"), c.type), c.answer);
    }
}

// The classic form alternates description and pattern, separated by bars. A pattern list in the
// description is replaced, not doubled: "All Files (*.*)|*.*" becomes "All Files (*)", with *.*
// turned into Qt's *. Semicolons between patterns become blanks, and one or two closing bars are
// accepted.
TEST_F(FileDialogTest, ClassicFiltersBecomeQtFilters)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        { "Text files|*.txt||", "Text files (*.txt)" },
        { "Reunion files (*.dbf)|*.dbf|All Files (*.*)|*.*||", "Reunion files (*.dbf);;All Files (*)" },
        { "Pictures|*.jpg;*.bmp|", "Pictures (*.jpg *.bmp)" },
        { "Reunion file | *.kfx ||", "Reunion file (*.kfx)" }, // blanks around the parts
        { "Images (*.png *.xpm)", "Images (*.png *.xpm)" }, // already Qt's form
    };
    for (const Case& c : cases)
        EXPECT_EQ(KfFileDialog::convertFilter(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// Only the part after the last slash decides whether an extension is present. An empty name has to
// stay empty, because that is how a cancelled dialog is reported; adding ".txt" would turn a
// cancel into a file name.
TEST_F(FileDialogTest, DefaultExtensionOnlyWhenTheNameHasNone)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        { "/home/a/notes", "/home/a/notes.txt" },
        { "/home/a/notes.doc", "/home/a/notes.doc" },
        { "/home/a.b/notes", "/home/a.b/notes.txt" }, // a dot in a folder name does not count
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KfFileDialog::applyDefaultExtension(QString::fromLatin1(c.in), QStringLiteral("txt")),
            QString::fromLatin1(c.out))
            << c.in;
}

// Save, open and folder requests share one queue, so the order of the three calls must match the
// order of the queued names. The answers still get the usual finishing: "letter" gains the default
// extension and the folder "/tmp/x" gains a trailing slash.
TEST_F(FileDialogTest, QueuedNamesAnswerAndTheRequestIsRecorded)
{
    KfFileDialog::setNextFileName(QStringLiteral("/tmp/x/letter"));
    // An empty name takes up a place in the queue. If it were skipped, the open call would receive
    // "/tmp/x", which is meant for the folder call.
    KfFileDialog::setNextFileName(QString()); // the user cancels
    KfFileDialog::setNextFileName(QStringLiteral("/tmp/x"));
    EXPECT_EQ(KfFileDialog::getSaveFileName(nullptr, QStringLiteral("Save?"), QString(),
                  QStringLiteral("Text files|*.txt||"), QStringLiteral("txt")),
        QStringLiteral("/tmp/x/letter.txt"));
    EXPECT_EQ(KfFileDialog::lastRequest().kind, KfFileDialog::Kind::Save);
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("Save?"));
    EXPECT_TRUE(
        KfFileDialog::getOpenFileName(nullptr, QStringLiteral("Open?"), QString(), QString()).isEmpty());
    EXPECT_EQ(KfFileDialog::getExistingDirectory(nullptr, QStringLiteral("Folder?"), QString()),
        QStringLiteral("/tmp/x/"));
    // Nothing queued: headless means cancelled.
    EXPECT_TRUE(
        KfFileDialog::getOpenFileName(nullptr, QStringLiteral("Open?"), QString(), QString()).isEmpty());
}

// The dialog is prepared but not run, and its folder and proposed name are read back.
// "@/other/list.txt" splits into the folder "@/other" and the name "list.txt", a bare name keeps
// the default folder, and a wildcard such as "*.kfx" must not move the dialog elsewhere.
TEST_F(FileDialogTest, AShownDialogStartsInTheDefaultFolderOrTheGivenOne)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Canonical, because the temporary folder may be reached through a symbolic link and the
    // comparison below is between plain strings.
    const QString base = QDir(folder.path()).canonicalPath();
    ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("other")));
    KfFileDialog::setDefaultFolderProvider([base] { return base; });
    struct Case {
        const char* initial; // "@" stands for the temporary folder
        const char* folder;
        const char* name; // proposed name, empty for none
    } const cases[] = {
        { "", "@", "" },
        { "phone.rtf", "@", "phone.rtf" },
        { "*.kfx", "@", "" },
        { "@/other/", "@/other", "" },
        { "@/other/list.txt", "@/other", "list.txt" },
    };
    for (const Case& c : cases) {
        const QString initial = QString::fromUtf8(c.initial).replace(QLatin1Char('@'), base);
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        KfFileDialog::prepareDialog(
            dialog, initial, QStringLiteral("Rich text|*.rtf||"), QStringLiteral("rtf"));
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(),
            QString::fromUtf8(c.folder).replace(QLatin1Char('@'), base))
            << c.initial;
        const QStringList chosen = dialog.selectedFiles();
        const QString name = chosen.isEmpty() ? QString() : QFileInfo(chosen.front()).fileName();
        // Without a proposed name nothing is compared, as Qt can then report the folder itself as
        // the selected file.
        if (*c.name) {
            EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.initial;
        }
    }
    // The provider would otherwise keep naming a folder that QTemporaryDir removes at the end of
    // this test.
    KfFileDialog::setDefaultFolderProvider({});
}

// The chosen path must carry the spelling found on disk, not the typed one: "smith" gains the
// extension kfx and comes back as "SMITH.KFX".
TEST_F(FileDialogTest, AnOpenDialogTakesANameTypedInAnotherCase)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Ends in a slash here, so "@smith" expands to a full path without a separator of its own.
    const QString base = QDir(folder.path()).canonicalPath() + QLatin1Char('/');
    for (const char* name : { "SMITH.KFX", "Jones.kfx" }) {
        QFile file(base + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* typed;
        const char* chosen; // empty: the dialog stays open ("File not found")
    } const cases[] = {
        { "smith", "SMITH.KFX" }, { "Smith.Kfx", "SMITH.KFX" }, { "Jones.kfx", "Jones.kfx" },
        { "jones", "Jones.kfx" }, { "brown", "" },
        { "@smith", "SMITH.KFX" }, // typed with its folder ("@"), the dialog elsewhere
    };
    for (const Case& c : cases) {
        KfOpenFileDialog dialog(nullptr, QStringLiteral("Reunion file to open?"));
        // The name edit looked up below by its object name exists only in Qt's own widget dialog,
        // not in a native one.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const bool withFolder = *c.typed == '@';
        // For a name typed with its folder the dialog starts in the home folder, so the file can
        // be found only through the typed path.
        KfFileDialog::prepareDialog(dialog, withFolder ? QDir::homePath() + QLatin1Char('/') : base,
            QStringLiteral("Reunion file | *.kfx ||"), QStringLiteral("kfx"));
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromLatin1(c.typed).replace(QLatin1Char('@'), base));
        // The dialog's own "File not found" box is answered, so a name it
        // refuses ends the case instead of waiting.
        QTimer::singleShot(200, &dialog, [] {
            // The cast leaves the file dialog itself alone when no message box is up. The dialog
            // is also the timer's context, so a case that finishes sooner takes its pending timer
            // with it.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        // Typed as a user types it: into the name edit, which has the focus.
        dialog.open();
        // A widget gets the keyboard focus only in the active window, so this comes before
        // setFocus. The dialog was opened with open, which returns at once, unlike exec.
        QApplication::setActiveWindow(&dialog);
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Return);
        if (*c.chosen) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
            EXPECT_EQ(dialog.selectedFiles().join(QLatin1Char('|')).toStdString(),
                (base + QString::fromLatin1(c.chosen)).toStdString())
                << c.typed;
        } else {
            EXPECT_NE(dialog.result(), QDialog::Accepted) << c.typed;
        }
    }
}

// Percentages are rounded down: position 1 of 6 is 16.67 and gives 16, position 5 is 83.33 and
// gives 83. The text is padded to three digits, so its width stays the same from "  0%" to "100%".
TEST_F(ProgressDlgTest, PercentagesOfARangeOfSix)
{
    QMainWindow owner;
    owner.show();
    CProgressDlg dlg(&owner);
    dlg.SetRange(6);
    EXPECT_EQ(dlg.percent(), 0);
    const int expected[] = { 16, 33, 50, 66, 83, 100 };
    const char* texts[] = { " 16%", " 33%", " 50%", " 66%", " 83%", "100%" };
    for (int pos = 1; pos <= 6; ++pos) {
        dlg.SetPos(pos);
        EXPECT_EQ(dlg.percent(), expected[pos - 1]);
        EXPECT_EQ(CProgressDlg::FormatPercent(dlg.percent()), QString::fromLatin1(texts[pos - 1]));
    }
    EXPECT_EQ(CProgressDlg::FormatPercent(0), QStringLiteral("  0%"));
    EXPECT_EQ(CProgressDlg::FilledWidth(200, 3, 6), 100);
}

// Checks that a dialog of the given kind opens centred on its owner (or,
// with bOnScreen, on the owner's screen), and that without a parent, while
// no window is active, the main window owns it.
template <class Dialog> void CheckOpensOverTheOwner(bool bOnScreen = false)
{
    // A small owner away from the screen's centre, so a dialog centred on
    // the screen shows.
    QMainWindow owner;
    owner.setGeometry(40, 50, 420, 300);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QPoint centre
        = bOnScreen ? owner.screen()->availableGeometry().center() : owner.geometry().center();
    // Checks the set-up: with the two centres more than 40 apart, the tolerance of 8 used below
    // cannot accept a dialog centred on the wrong one.
    ASSERT_GT(
        (owner.geometry().center() - owner.screen()->availableGeometry().center()).manhattanLength(), 40);
    {
        // Constructing the dialog is enough to place it; no show call is needed before its
        // geometry is read.
        Dialog dlg(&owner);
        EXPECT_LE((dlg.geometry().center() - centre).manhattanLength(), 8)
            << dlg.geometry().x() << "," << dlg.geometry().y();
        EXPECT_EQ(dlg.windowModality(), Qt::WindowModal);
    }
    SetMainDialogOwner(&owner);
    QWidget other;
    other.show();
    // Activating a second window and then hiding it leaves no active window. Without this the
    // owner could be chosen for being active, and the fallback to the registered main window would
    // go untested.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.hide();
    ASSERT_EQ(DialogOwner(), &owner);
    {
        Dialog dlg;
        EXPECT_EQ(dlg.parentWidget(), &owner);
        EXPECT_EQ(dlg.windowModality(), Qt::WindowModal);
        EXPECT_LE((dlg.geometry().center() - centre).manhattanLength(), 8)
            << dlg.geometry().x() << "," << dlg.geometry().y();
    }
    SetMainDialogOwner(nullptr);
}

TEST_F(ProgressDlgTest, OpensCentredOnTheScreenAndWithoutAParentOnTheMainWindow)
{
    // The progress dialog centres on the screen even when it has an owner, so the owner shows only
    // in its parent and modality.
    CheckOpensOverTheOwner<CProgressDlg>(true);
}

TEST_F(WaitDlgTest, OpensCentredOnItsOwnerAndWithoutOneOnTheMainWindow)
{
    CheckOpensOverTheOwner<CWaitDlg>();
}

// Walks down the order of preference by removing one candidate at a time: the modal dialog goes at
// the end of its scope, then the active window is hidden, then the main window. Being registered
// is not enough for the main window; it must also be visible.
TEST(DialogOwnerTest, TheModalDialogThenTheActiveWindowThenTheMainWindow)
{
    QMainWindow main;
    main.show();
    SetMainDialogOwner(&main);
    QWidget active;
    active.show();
    active.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    EXPECT_EQ(DialogOwner(), &active);
    {
        QDialog modal(&main);
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        EXPECT_EQ(DialogOwner(), &modal);
    }
    // A hidden window owns nothing: the main window takes over.
    active.hide();
    EXPECT_EQ(DialogOwner(), &main);
    // Without a main window on screen, nothing owns.
    main.hide();
    EXPECT_EQ(DialogOwner(), nullptr);
    SetMainDialogOwner(nullptr);
}

TEST_F(ProgressDlgTest, RepaintsOnlyWhenThePercentageChanges)
{
    CProgressDlg dlg;
    dlg.SetRange(1000);
    // Delivers paint events still pending from the opening, so that a late one cannot disturb the
    // exact count below.
    QApplication::processEvents();
    dlg.SetPos(10); // 1 %
    const int paints = dlg.paintCount();
    EXPECT_GT(paints, 0);
    dlg.SetPos(15); // still 1 %: nothing, not even the position
    EXPECT_EQ(dlg.paintCount(), paints);
    EXPECT_EQ(dlg.pos(), 10);
    dlg.SetPos(20);
    // No events are processed between the calls, so the repaint has to happen inside SetPos
    // itself. This lets the bar move during work that does not return to the event loop.
    EXPECT_EQ(dlg.paintCount(), paints + 1);
    EXPECT_EQ(dlg.pos(), 20);
}

// The samples lie two pixels either side of the quarter mark, so rounding of the filled width by a
// pixel does not matter.
TEST_F(ProgressDlgTest, BarIsBlueUpToThePositionAndWhiteAfter)
{
    CProgressDlg dlg;
    dlg.SetRange(4);
    dlg.SetPos(1); // a quarter
    const QImage image = dlg.grab().toImage();
    const QRect bar = dlg.barRect();
    const int y = bar.top() + 2; // above the centred text
    EXPECT_EQ(image.pixelColor(bar.left() + 2, y), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(bar.left() + bar.width() / 4 - 2, y), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(bar.left() + bar.width() / 4 + 2, y), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(bar.right() - 2, y), QColor(Qt::white));
}

// A range of zero counts as finished: 100 percent and the full width of 120. With 1999999999 of
// 2000000000 the product with 100 does not fit in 32 bits, and the result is rounded down to 99.
// Position 7 of 6 would be 116 percent and is held at 100.
TEST_F(ProgressDlgTest, EmptyAndOutOfRangeWorkDoesNotDivideByZeroOrOverflow)
{
    CProgressDlg dlg;
    dlg.SetRange(0);
    EXPECT_EQ(dlg.percent(), 100);
    dlg.SetPos(5);
    EXPECT_EQ(CProgressDlg::FilledWidth(120, 5, 0), 120);
    dlg.SetRange(2000000000);
    dlg.SetPos(1999999999);
    EXPECT_EQ(dlg.percent(), 99);
    EXPECT_EQ(CProgressDlg::PercentFor(7, 6), 100);
}

TEST_F(ProgressDlgTest, EscapeAndCancelDoNothingAndDestructionCloses)
{
    QMainWindow owner;
    owner.show();
    {
        CProgressDlg dlg(&owner);
        dlg.SetRange(10);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.windowModality(), Qt::WindowModal);
        QTest::keyClick(&dlg, Qt::Key_Escape);
        // Called directly as well, because a dialog can be rejected by routes other than the
        // Escape key.
        dlg.reject();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.isOpen());
        dlg.Close();
        EXPECT_FALSE(dlg.isVisible());
        dlg.Close(); // twice is harmless
    }
    // A dialog left by an early return (here: the end of a scope) closes.
    // The spy sees the dialog hidden by its own Close while it is still a
    // whole dialog, not merely torn down with the widget.
    struct HideSpy : QObject {
        bool* pbHidden;
        explicit HideSpy(bool* p)
            : pbHidden(p)
        {
        }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Once the CProgressDlg destructor has finished, the object is only its base class and
            // the cast gives null. A hide sent that late does not set the flag, which is what
            // tells the two cases apart. Returning false lets the event go on to the dialog.
            if (event->type() == QEvent::Hide && qobject_cast<CProgressDlg*>(watched))
                *pbHidden = true;
            return false;
        }
    };
    bool bHidden = false;
    HideSpy spy(&bHidden);
    {
        CProgressDlg dlg(&owner);
        dlg.installEventFilter(&spy);
        EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
    }
    EXPECT_TRUE(bHidden);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Cancelling only leaves a mark; the next Step shows the message and returns true. Later steps
// keep returning true without another box, so two cancels and two steps leave one entry in the
// history. The wait cursor lasts from construction to Close.
TEST_F(WaitDlgTest, StepShowsTheStatusAndReportsCancelOnce)
{
    QMainWindow owner;
    owner.show();
    CWaitDlg dlg(&owner);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Please Wait..."));
    EXPECT_EQ(dlg.titleShown(), QStringLiteral("Generating Printout"));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(dlg.Step(QStringLiteral("Page 1")));
    EXPECT_EQ(dlg.statusShown(), QStringLiteral("Page 1"));

    auto* cancel = dlg.findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTest::keyClick(&dlg, Qt::Key_Escape); // a second cancel
    EXPECT_TRUE(dlg.isVisible()); // stays until its user closes it
    EXPECT_TRUE(dlg.Step(QStringLiteral("Page 2")));
    EXPECT_TRUE(dlg.Step(QStringLiteral("Page 3")));
    ASSERT_EQ(KfMessageBox::history().size(), 1u);
    EXPECT_EQ(KfMessageBox::lastText(), QStringLiteral("Operation cancelled."));
    EXPECT_EQ(KfMessageBox::lastType(), MB_OK);
    dlg.Close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(WaitDlgTest, WithoutStepsNoMessageAndTheCloseBoxCancels)
{
    {
        CWaitDlg dlg;
        // The lower-case close is QWidget's own, the same request the window's close box sends. It
        // is taken as a cancel and leaves the dialog on screen, and with no Step afterwards no
        // message appears.
        dlg.close(); // the close box
        EXPECT_TRUE(dlg.isCancelled());
        EXPECT_TRUE(dlg.isVisible());
    } // destroyed without Close: still ends the wait cursor
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(KfMessageBox::history().empty());
}

// Counts are shown as plain digits without a thousands separator, and a counter that was not set
// stays at "0". Escape and QWidget's close are both ignored; only Close, with a capital, takes the
// dialog down.
TEST(ImportProgressDlgTest, CountersAndNoWayToCancel)
{
    QMainWindow owner;
    owner.show();
    CImportProgressDlg dlg(&owner);
    EXPECT_EQ(dlg.individualsShown(), QStringLiteral("0"));
    dlg.SetIndividuals(1234);
    dlg.SetFamilies(56);
    EXPECT_EQ(dlg.individualsShown(), QStringLiteral("1234"));
    EXPECT_EQ(dlg.familiesShown(), QStringLiteral("56"));
    EXPECT_EQ(dlg.sourcesShown(), QStringLiteral("0"));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    dlg.Close();
    EXPECT_FALSE(dlg.isVisible());
}

} // namespace
