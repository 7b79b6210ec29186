// Whole-file writes on a full disk: a real small tmpfs filled to each page
// count, and the write seam that fills the disk after each byte.  Whatever
// the point, the write either puts the whole new file in place and says so,
// or fails, says so, and leaves the old file byte for byte and no scratch
// file behind.

#include "platform/files/CScratchFile.h"
#include "platform/files/CWholeFileWriter.h"
#include "util/CIniFile.h"
#include "util/ErrorReporter.h"
#include "util/FileCopy.h"
#include "util/WriteSeam.h"

#include "SmallDisk.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

QByteArray Pattern(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('A' + (i * 7 + seed) % 26);
    return bytes;
}

bool Store(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// A settings file of about 6,000 bytes, as a report settings file holds.
QByteArray SettingsFile()
{
    QByteArray text;
    for (int section = 0; text.size() < 6000; ++section) {
        text += "[Section" + QByteArray::number(section) + "]\r\n";
        for (int key = 0; key < 8; ++key)
            text += "Key" + QByteArray::number(key) + "=value " + QByteArray::number(section * 8 + key)
                + "\r\n";
    }
    return text;
}

// One writer of a whole file, with the file it replaces and what it puts
// there when it succeeds.
struct WriterCase {
    const char* name;
    const char* target;
    QByteArray before;
    std::function<bool(const QString& folder)> arrange; // files besides the target
    std::function<bool(const QString& target)> write;
    std::function<bool(const QByteArray& after)> isNew;
    // What the writer says itself when it fails (the others tell their caller).
    QStringList said;
};

std::vector<WriterCase> Writers()
{
    const QByteArray settings = SettingsFile();
    const QByteArray source = Pattern(9000, 3);
    const QByteArray page = Pattern(3000, 5);
    return {
        { "whole-file write", "page.htm", Pattern(7000, 1), [](const QString&) { return true; },
            [page](const QString& target) { return WriteWholeFile(target, page); },
            [page](const QByteArray& after) { return after == page; }, {} },
        { "settings file key", "DEDODAV.INI", settings, [](const QString&) { return true; },
            [](const QString& target) {
                return CIniFile(target).WriteString(QStringLiteral("Section3"), QStringLiteral("Key2"),
                    QStringLiteral("a longer value than the one it replaces"));
            },
            [settings](const QByteArray& after) {
                return after.size() > settings.size()
                    && after.contains("Key2=a longer value than the one it replaces\r\n")
                    && after.endsWith(settings.right(200));
            },
            {} },
        { "file copy", "copy.dbf", Pattern(5000, 2),
            [source](const QString& folder) { return Store(folder + QStringLiteral("/source.dbf"), source); },
            [](const QString& target) {
                return FileCopy(target, QFileInfo(target).absolutePath() + QStringLiteral("/source.dbf"));
            },
            [source](const QByteArray& after) { return after == source; },
            { QString::fromLatin1(kFileCopyError) } },
    };
}

// The folder's files other than those the case made itself.
QStringList Strays(const QString& folder, const WriterCase& c)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.removeAll(QString::fromLatin1(c.target));
    names.removeAll(QStringLiteral("filler"));
    names.removeAll(QStringLiteral("source.dbf"));
    return names;
}

class WholeFileWriteTest : public ::testing::Test {
protected:
    QStringList m_errors;
    ScopedErrorReporter m_reporter { [this](const QString& text) { m_errors.append(text); } };
    kftest::TempFolder m_tmp;
};

TEST_F(WholeFileWriteTest, OnARealFullDiskTheOldFileStaysAndTheFailureIsSaid)
{
    for (const WriterCase& c : Writers()) {
        SCOPED_TRACE(c.name);
        const QString mount = m_tmp.file(QString::fromLatin1(c.name).replace(u' ', u'_'));
        ASSERT_TRUE(QDir().mkpath(mount));
        const kftest::SmallDiskRun run = kftest::RunOnSmallDisk(mount, 256, [&c](const QString& folder) {
            const QString target = folder + QStringLiteral("/") + QString::fromLatin1(c.target);
            std::string report;
            int failures = 0;
            bool succeeded = false;
            // Free pages from none up to more than the new file needs.
            for (int pages = 0; pages <= 8 && !succeeded; ++pages) {
                QFile::remove(folder + QStringLiteral("/filler"));
                if (!Store(target, c.before) || !c.arrange(folder)
                    || !kftest::FillDisk(folder, pages * 4096LL))
                    return std::string("could not set up the disk");
                const bool ok = c.write(target);
                const QByteArray after = kftest::readFile(target);
                const std::string point = " with " + std::to_string(pages) + " pages free";
                if (ok && !c.isNew(after))
                    report += "reported written but the file is not the new one" + point + "; ";
                if (!ok && after != c.before)
                    report += "failed and the old file changed (" + std::to_string(after.size()) + " bytes)"
                        + point + "; ";
                if (const QStringList strays = Strays(folder, c); !strays.isEmpty())
                    report += "left " + strays.join(u' ').toStdString() + point + "; ";
                failures += ok ? 0 : 1;
                succeeded = ok;
            }
            if (failures == 0)
                report += "the disk was never too full; ";
            if (!succeeded)
                report += "never written even with room; ";
            return report;
        });
        if (!run.ran)
            GTEST_SKIP() << "no small file system here: " << run.failure;
        EXPECT_EQ(run.failure, "");
    }
}

TEST_F(WholeFileWriteTest, AtEveryFullDiskPointTheOldFileStaysAndTheFailureIsSaid)
{
    // Syncing thousands of files is slow on a disk; memory is as good here.
    QTemporaryDir memory(QStringLiteral("/dev/shm/kinfold-test-XXXXXX"));
    const QString base = memory.isValid() ? memory.path() + QStringLiteral("/") : m_tmp.path();
    for (const WriterCase& c : Writers()) {
        SCOPED_TRACE(c.name);
        const QString folder = base + QString::fromLatin1(c.name).replace(u' ', u'_');
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/") + QString::fromLatin1(c.target);
        int failures = 0;
        for (qint64 room = 0;; ++room) {
            ASSERT_TRUE(Store(target, c.before));
            ASSERT_TRUE(c.arrange(folder));
            m_errors.clear();
            bool ok = false;
            {
                const writeseam::CFullDiskScope full(room);
                ok = c.write(target);
            }
            const QByteArray after = kftest::readFile(target);
            EXPECT_TRUE(Strays(folder, c).isEmpty())
                << room << ": " << Strays(folder, c).join(u' ').toStdString();
            if (ok) {
                EXPECT_TRUE(c.isNew(after)) << room;
                EXPECT_TRUE(m_errors.isEmpty()) << room;
                break;
            }
            ++failures;
            ASSERT_EQ(after, c.before) << "room " << room;
            EXPECT_EQ(m_errors, c.said) << room;
        }
        EXPECT_GT(failures, 2000);
    }
}

TEST_F(WholeFileWriteTest, AKilledWritesScratchFileIsSweptByTheNextWriteOfThatFile)
{
    const QString target = m_tmp.file(QStringLiteral("out.rtf"));
    ASSERT_TRUE(Store(target, "old report"));
    // What a write killed before its rename leaves: a scratch file that no
    // process holds; and one of a write still running (held here).
    const QString dead = m_tmp.file(QStringLiteral(".out.rtf.kfsave-Ab12Cd"));
    ASSERT_TRUE(Store(dead, "half a report"));
    CScratchFile running(target);
    ASSERT_TRUE(running.Create());
    // Names that are not this file's scratch files stay, whoever made them.
    const QStringList others { QStringLiteral("out.rtf.backup"), QStringLiteral(".out.rtf.kfsave-toolong1"),
        QStringLiteral(".other.rtf.kfsave-Ab12Cd"), QStringLiteral("out.rtf.kfsave-Ab12Cd") };
    for (const QString& name : others)
        ASSERT_TRUE(Store(m_tmp.file(name), "keep"));

    ASSERT_TRUE(WriteWholeFile(target, "new report"));

    EXPECT_EQ(kftest::readFile(target), QByteArray("new report"));
    EXPECT_FALSE(QFile::exists(dead));
    EXPECT_TRUE(QFile::exists(running.Path()));
    for (const QString& name : others) {
        EXPECT_TRUE(QFile::exists(m_tmp.file(name))) << name.toStdString();
    }
}

} // namespace
