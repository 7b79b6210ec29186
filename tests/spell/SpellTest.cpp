/*
 * Runs the spell checker on the default dictionary with a user word list in a temporary folder,
 * then lets a session walk through a text with it. A checker is made from a dictionary base and a
 * list path, and isValid has to hold before its answers mean anything. A session steps from stop
 * to stop with NextMisspelling; after each stop one decision, such as Change or Ignore, settles
 * the word before the next step.
 */
#include "platform/spell/CSpellChecker.h"
#include "platform/spell/CSpellSession.h"

#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class SpellTest : public ::testing::Test {
protected:
    QString userList() const { return CSpellChecker::UserListPath(folder.path()); }
    kftest::TempFolder folder;
};

TEST_F(SpellTest, ChecksWordsAndSuggests)
{
    CSpellChecker checker(CSpellChecker::DefaultDictionaryBase(), userList());
    ASSERT_TRUE(checker.isValid()) << checker.errorString().toStdString();
    struct Case {
        const char* word;
        bool correct;
    } cases[] = { { "reunion", true }, { "Reunion", true }, { "don't", true }, { "recieve", false },
        { "helo", false }, { "1999", true }, { "B12", true }, { "", true } };
    for (const Case& c : cases)
        EXPECT_EQ(checker.IsCorrect(QString::fromLatin1(c.word)), c.correct) << c.word;
    EXPECT_TRUE(checker.Suggest(QStringLiteral("recieve")).contains(QStringLiteral("receive")));
}

TEST_F(SpellTest, AddedWordsAreKeptInTheUserList)
{
    {
        CSpellChecker checker(CSpellChecker::DefaultDictionaryBase(), userList());
        EXPECT_FALSE(checker.IsCorrect(QStringLiteral("Kinfoldia")));
        EXPECT_TRUE(checker.AddWord(QStringLiteral("Kinfoldia")));
        EXPECT_TRUE(checker.IsCorrect(QStringLiteral("Kinfoldia")));
    }
    EXPECT_EQ(kftest::readFile(userList()), QByteArray("Kinfoldia\n"));
    // The block above has ended the first checker, so this one can know the word only from the
    // file.
    CSpellChecker again(CSpellChecker::DefaultDictionaryBase(), userList());
    EXPECT_TRUE(again.IsCorrect(QStringLiteral("Kinfoldia")));

    // The list's folder does not exist, so the word cannot be stored and AddWord has to say so.
    CSpellChecker unwritable(
        CSpellChecker::DefaultDictionaryBase(), QStringLiteral("/nonexistent-folder/list"));
    EXPECT_FALSE(unwritable.AddWord(QStringLiteral("Zorbl")));
}

TEST_F(SpellTest, MissingDictionaryIsReported)
{
    CSpellChecker checker(folder.file(QStringLiteral("none")), QString());
    EXPECT_FALSE(checker.isValid());
    EXPECT_FALSE(checker.errorString().isEmpty());
}

TEST(SpellSessionTest, FindWordTable)
{
    // Apostrophes and hyphens count only inside a word: 'quoted' gives start 1 and length 6,
    // well-known. gives length 10 without the full stop, and the lone hyphen in the sixth case
    // gives no word.
    struct Case {
        const char* text;
        int pos;
        int start; // -1: none
        int length;
    } cases[] = {
        { "  hello world", 0, 2, 5 },
        { "hello world", 5, 6, 5 },
        { "don't stop", 0, 0, 5 },
        { "'quoted'", 0, 1, 6 },
        { "well-known.", 0, 0, 10 },
        { "end -", 3, -1, 0 },
        { "", 0, -1, 0 },
    };
    for (const Case& c : cases) {
        int start = -1;
        int length = 0;
        const bool found = CSpellSession::FindWord(QString::fromLatin1(c.text), c.pos, &start, &length);
        EXPECT_EQ(found, c.start >= 0) << c.text;
        if (found) {
            EXPECT_EQ(start, c.start) << c.text;
            EXPECT_EQ(length, c.length) << c.text;
        }
    }
}

TEST_F(SpellTest, SessionDecisions)
{
    CSpellChecker checker(CSpellChecker::DefaultDictionaryBase(), userList());
    CSpellSession session(checker, QStringLiteral("Teh cat saw teh dog and Teh bird. Qwxz Qwxz zzq zzq."));

    ASSERT_TRUE(session.NextMisspelling());
    EXPECT_EQ(session.CurrentWord(), QStringLiteral("Teh"));
    EXPECT_EQ(session.CurrentPos(), 0);
    // ChangeAll covers the exact spelling only: the later Teh is replaced on the way, while teh
    // still stops the session.
    session.ChangeAll(QStringLiteral("The"));

    ASSERT_TRUE(session.NextMisspelling()); // another spelling: a stop of its own
    EXPECT_EQ(session.CurrentWord(), QStringLiteral("teh"));
    session.Change(QStringLiteral("the"));

    ASSERT_TRUE(session.NextMisspelling()); // the second "Teh" went without a stop
    EXPECT_EQ(session.CurrentWord(), QStringLiteral("Qwxz"));
    session.IgnoreAll();

    ASSERT_TRUE(session.NextMisspelling());
    EXPECT_EQ(session.CurrentWord(), QStringLiteral("zzq"));
    session.Ignore();
    ASSERT_TRUE(session.NextMisspelling()); // Ignore is for this one only
    EXPECT_EQ(session.CurrentWord(), QStringLiteral("zzq"));
    EXPECT_TRUE(session.Add());
    EXPECT_FALSE(session.NextMisspelling());

    EXPECT_EQ(session.Text(), QStringLiteral("The cat saw the dog and The bird. Qwxz Qwxz zzq zzq."));
    // All twelve words count, whether they stopped the session or not. The three changes are the
    // two Teh, one of them made without a stop, and the one teh.
    EXPECT_EQ(session.WordsChecked(), 12);
    EXPECT_EQ(session.WordsChanged(), 3);
    EXPECT_TRUE(checker.HasUserWord(QStringLiteral("zzq")));
}

} // namespace
