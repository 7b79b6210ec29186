#include "controls/CCheckSpellingDlg.h"
#include "controls/KfMessageBox.h"
#include "platform/spell/CSpellChecker.h"
#include "platform/spell/CSpellSession.h"

#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Clicks a button of the spell dialog once it is up.
void ClickWhenShown(const QString& buttonText, const std::function<void(CCheckSpellingDlg&)>& check = {})
{
    QTimer::singleShot(0, [buttonText, check] {
        auto* dlg = qobject_cast<CCheckSpellingDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        if (check)
            check(*dlg);
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == buttonText) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << buttonText.toStdString();
        dlg->reject();
    });
}

// Real windows for one test; headless again afterwards, whatever happens.
struct RealWindows {
    RealWindows() { KfMessageBox::setHeadless(false); }
    ~RealWindows() { KfMessageBox::setHeadless(true); }
};

TEST(SpellDialogTest, ButtonsDecideAndSuggestionsFillChangeTo)
{
    RealWindows real;
    CCheckSpellingDlg::clearDecisions();
    kftest::TempFolder folder;
    CSpellChecker checker(CSpellChecker::DefaultDictionaryBase(), CSpellChecker::UserListPath(folder.path()));
    CSpellSession session(checker, QStringLiteral("We recieve mail. Zqxw zqxw."));
    CCheckSpellingDlg dlg(session);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Check Spelling"));

    ClickWhenShown(QStringLiteral("&Change"), [](CCheckSpellingDlg& d) {
        EXPECT_EQ(d.wordEdit()->text(), QStringLiteral("recieve"));
        EXPECT_TRUE(d.wordEdit()->isReadOnly());
        EXPECT_GT(d.suggestionList()->count(), 0);
        const auto found = d.suggestionList()->findItems(QStringLiteral("receive"), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        d.suggestionList()->setCurrentItem(found.front());
        EXPECT_EQ(d.changeToEdit()->text(), QStringLiteral("receive"));
        // The next stop must be clicked once this dialog run ends.
        ClickWhenShown(QStringLiteral("I&gnore All"), [](CCheckSpellingDlg& again) {
            EXPECT_EQ(again.wordEdit()->text(), QStringLiteral("Zqxw"));
            ClickWhenShown(QStringLiteral("Cancel"), [](CCheckSpellingDlg& last) {
                EXPECT_EQ(last.wordEdit()->text(), QStringLiteral("zqxw")); // another spelling
            });
        });
    });
    EXPECT_FALSE(dlg.Run());
    EXPECT_EQ(session.Text(), QStringLiteral("We receive mail. Zqxw zqxw."));
    EXPECT_EQ(session.WordsChanged(), 1);
}

TEST(SpellDialogTest, ChangeUsesTheChangeToBoxAsItStands)
{
    // What the user leaves in Change To is what goes into the text: an
    // emptied box removes the word rather than putting in a suggestion the
    // user did not pick, and a typed word is taken as typed.
    RealWindows real;
    CCheckSpellingDlg::clearDecisions();
    kftest::TempFolder folder;
    CSpellChecker checker(CSpellChecker::DefaultDictionaryBase(), CSpellChecker::UserListPath(folder.path()));
    CSpellSession session(checker, QStringLiteral("We recieve zzqx mail."));
    CCheckSpellingDlg dlg(session);
    ClickWhenShown(QStringLiteral("&Change"), [](CCheckSpellingDlg& d) {
        EXPECT_EQ(d.wordEdit()->text(), QStringLiteral("recieve"));
        d.changeToEdit()->clear();
        ClickWhenShown(QStringLiteral("Change A&ll"), [](CCheckSpellingDlg& again) {
            EXPECT_EQ(again.wordEdit()->text(), QStringLiteral("zzqx"));
            again.changeToEdit()->setText(QStringLiteral("fan"));
        });
    });
    EXPECT_TRUE(dlg.Run());
    EXPECT_EQ(session.Text(), QStringLiteral("We  fan mail."));
    EXPECT_EQ(session.WordsChanged(), 2);
}

} // namespace
