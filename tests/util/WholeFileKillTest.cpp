// Whole-file writes killed at each file operation in turn: the file is the
// old one or the new one, whole, and the next write of it leaves nothing of
// the killed one behind (no scratch file under a name that stays).

#include "platform/files/CWholeFileWriter.h"
#include "util/CIniFile.h"
#include "util/FileCopy.h"

#include "KillPoints.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Writes the file in place, without the writers under test, and truncates what was there. True
// means that the open, the full byte count and the flush all succeeded.
bool Store(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

TEST(WholeFileKill, AKilledWriteLeavesTheOldFileOrTheNewAndTheNextWriteSweepsWhatItLeft)
{
    const QByteArray settings = "[Report]\r\nPrintTo=0\r\nFaceName=Arial\r\n";
    const struct {
        const char* name;
        const char* target;
        QByteArray before;
        QByteArray after;
        std::function<bool(const QString& target)> write;
    } cases[] = {
        { "report file copy", "out.rtf", "{\\rtf1 the old report}", "{\\rtf1 the new report}",
            [](const QString& target) {
                return FileCopy(target, QFileInfo(target).absolutePath() + QStringLiteral("/source"));
            } },
        { "settings key", "DEDODAV.INI", settings, "[Report]\r\nPrintTo=2\r\nFaceName=Arial\r\n",
            [](const QString& target) {
                return CIniFile(target).WriteInt(QStringLiteral("Report"), QStringLiteral("PrintTo"), 2);
            } },
        { "whole-file write", "page.htm", "<HTML>old</HTML>", "<HTML>new</HTML>",
            [](const QString& target) { return WriteWholeFile(target, "<HTML>new</HTML>"); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kftest::TempFolder dir;
        const QString target = dir.file(QString::fromLatin1(c.target));
        // The copy case reads this file, so it holds the new content.
        ASSERT_TRUE(Store(dir.file(QStringLiteral("source")), c.after));
        int killed = 0;
        // Kill points are tried from 1 upward until a run gets through unkilled, which ends the
        // loop.
        for (int point = 1; point < 50; ++point) {
            SCOPED_TRACE(point);
            // The round before ended with a complete write, so the old content has to be put back
            // first.
            ASSERT_TRUE(Store(target, c.before));
            const kftest::KillOutcome outcome = kftest::RunKilledAt(point, [&] { return c.write(target); });
            const QByteArray now = kftest::readFile(target);
            EXPECT_TRUE(now == c.before || now == c.after) << now.toStdString();
            if (outcome != kftest::KillOutcome::Killed) {
                EXPECT_EQ(outcome, kftest::KillOutcome::Finished);
                EXPECT_EQ(now, c.after);
                break;
            }
            ++killed;
            // This write runs unkilled over whatever the killed one left, and must both succeed
            // and clear it away.
            ASSERT_TRUE(c.write(target));
            EXPECT_EQ(kftest::readFile(target), c.after);
            // Hidden entries are listed too, as a scratch file whose name starts with a dot would
            // otherwise go unseen.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                (QStringList { QString::fromLatin1(c.target), QStringLiteral("source") }));
        }
        // Without this a write that was never interrupted would pass, having shown nothing about
        // kills.
        EXPECT_GE(killed, 2);
        RecordProperty(std::string("KillPoints ") + c.name, killed);
    }
}

} // namespace
