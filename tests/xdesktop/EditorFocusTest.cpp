// Find, Find again and Replace in the text editor control after the modal
// dialog closed and the window manager gave the focus back to the owner.

#include "XTestSupport.h"

#include "controls/CWordProcEdit.h"
#include "controls/KfMessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class EditorOnDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        KfMessageBox::setHeadless(false);
        KfMessageBox::clearAnswers();
        CWordProcEdit::clearFindAnswers();
        auto* layout = new QVBoxLayout(&window);
        edit = new CWordProcEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(400, 300);
        window.show();
        ASSERT_TRUE(xtest::WaitActive(&window));
        edit->setFocus(Qt::MouseFocusReason);
    }
    void TearDown() override { KfMessageBox::setHeadless(true); }

    // Answers the find or replace dialog as a user types into it: the texts
    // into its edits (in order), the boxes ticked by their captions, Enter.
    static void AnswerDialog(const QStringList& texts, const QStringList& ticks = {})
    {
        xtest::WhenModalShows([texts, ticks](QWidget* dlg) {
            const QList<QLineEdit*> edits = dlg->findChildren<QLineEdit*>();
            for (int i = 0; i < texts.size() && i < edits.size(); ++i) {
                edits[i]->setFocus();
                QTest::keyClicks(edits[i], texts[i]);
            }
            for (QCheckBox* box : dlg->findChildren<QCheckBox*>())
                box->setChecked(ticks.contains(box->text()));
            QTest::keyClick(dlg, Qt::Key_Return);
        });
    }

    // The keyboard command, then the time the window manager needs to give
    // the owner window back its activation.
    void Command(Qt::Key key)
    {
        QTest::keyClick(edit, key, Qt::ControlModifier);
        // The window manager hands the activation back to the owner; now and
        // then only after being asked, as a user would click on it.
        if (!xtest::WaitActive(&window, 1500))
            window.activateWindow();
        ASSERT_TRUE(xtest::WaitActive(&window));
        QTest::qWait(150);
    }

    // The user switches to another window and back, as the closing dialog
    // did: the window manager takes the activation away and gives it back.
    void SwitchAwayAndBack()
    {
        QWidget elsewhere;
        elsewhere.resize(200, 100);
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(xtest::WaitActive(&elsewhere));
        window.activateWindow();
        ASSERT_TRUE(xtest::WaitActive(&window));
        QTest::qWait(100);
        ASSERT_TRUE(edit->hasFocus());
    }

    QString Selected() const { return edit->textCursor().selectedText(); }

    QWidget window;
    CWordProcEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(EditorOnDesktop, FindAndFindAgainMoveThroughTheText)
{
    edit->setText(QStringLiteral("one two one two one"));
    AnswerDialog({ QStringLiteral("one") });
    Command(Qt::Key_F);
    EXPECT_EQ(Selected(), QStringLiteral("one"));
    EXPECT_EQ(edit->selectionStart(), 0);

    // Each Find again goes on after the occurrence found before, also when
    // the window lost and regained the activation in between.
    for (const int expected : { 8, 16 }) {
        SwitchAwayAndBack();
        EXPECT_EQ(Selected(), QStringLiteral("one"));
        Command(Qt::Key_A);
        EXPECT_EQ(edit->selectionStart(), expected);
        EXPECT_EQ(Selected(), QStringLiteral("one"));
    }
}

TEST_F(EditorOnDesktop, ReplaceThenFindAgainReplacesTheNextOne)
{
    edit->setText(QStringLiteral("a cat, a cat, a cat"));
    AnswerDialog({ QStringLiteral("cat"), QStringLiteral("dog") });
    Command(Qt::Key_R);
    EXPECT_EQ(edit->text(), QStringLiteral("a dog, a cat, a cat"));
    SwitchAwayAndBack();
    Command(Qt::Key_A);
    EXPECT_EQ(edit->text(), QStringLiteral("a dog, a dog, a cat"));
}

TEST_F(EditorOnDesktop, TabbingIntoTheEditorStillCollapsesTheSelection)
{
    edit->setText(QStringLiteral("hello world"));
    edit->setSelection(2, 7);
    other->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([this] { return other->hasFocus(); }, 2000));
    QTest::keyClick(other, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return edit->hasFocus(); }, 2000));
    EXPECT_FALSE(edit->textCursor().hasSelection());
    EXPECT_EQ(edit->textCursor().position(), 2);
}

} // namespace
