/*
 * Checks how settings are saved to an INI file: a read-only file is refused and left as it was, a
 * writable one gets the new value and keeps its permissions, and two processes saving at once lose
 * nothing. WriteSettingsFile passes its callback a path to edit, and the callback's result tells
 * whether the edit worked. For the last check the test forks two children that save round after
 * round and report one character per save through a pipe. The parent collects both reports before
 * it reads the file.
 */
#include "TestSupport.h"

#include "print/SettingsWrite.h"
#include "util/CIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Replaces the file's contents and succeeds only if the full byte count was accepted. The file
// closes on return, so the next step can open it by path.
bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Saves one value through the path handed to the callback, not through iniPath itself, so the edit
// stays under WriteSettingsFile's control.
bool WriteOption(const QString& iniPath, int value)
{
    return WriteSettingsFile(iniPath, [value](const QString& copy) {
        return CIniFile(copy).WriteInt(QStringLiteral("Phone List"), QStringLiteral("PrintTo"), value);
    });
}

// The file's mode; the "user" flags say what this process may do instead.
QFile::Permissions Mode(QFile::Permissions permissions)
{
    // Masks the flags that depend on who runs the test, leaving owner, group and others. Both
    // sides of a comparison must go through Mode, since the permissions passed to setPermissions
    // contain user flags as well.
    constexpr QFile::Permissions kUser = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    return permissions & ~kUser;
}

QFile::Permissions Mode(const QString& path)
{
    return Mode(QFileInfo(path).permissions());
}

} // namespace

TEST(SettingsWrite, AReadOnlyFileIsRefusedAndKeptWithItsMode)
{
    kftest::TempFolder dir;
    const QString ini = dir.file(QStringLiteral("DEDODAV.INI"));
    const QByteArray before("[Phone List]\r\nPrintTo=0\r\n");
    ASSERT_TRUE(WriteAll(ini, before));
    const QFile::Permissions readOnly
        = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(ini, readOnly));

    EXPECT_TRUE(IsReadOnlySettingsFile(ini));
    // The refusal has to leave no trace: same bytes, same mode and no .new file beside the
    // original.
    EXPECT_FALSE(WriteOption(ini, 2));
    EXPECT_EQ(kftest::readFile(ini), before);
    EXPECT_EQ(Mode(ini), Mode(readOnly));
    EXPECT_FALSE(QFileInfo::exists(ini + QStringLiteral(".new")));
    const QString message = SettingsWriteFailure(ini, QString());
    EXPECT_TRUE(message.contains(ini)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("read-only"))) << message.toStdString();
}

TEST(SettingsWrite, AWritableFileIsReplacedAndKeepsItsMode)
{
    kftest::TempFolder dir;
    const QString ini = dir.file(QStringLiteral("DEDODAV.INI"));
    ASSERT_TRUE(WriteAll(ini, "[Phone List]\r\nPrintTo=0\r\n"));
    // Others get no read permission here, which a newly created file commonly has, so a
    // replacement that did not take over the old mode would show.
    const QFile::Permissions mode
        = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(ini, mode));

    EXPECT_FALSE(IsReadOnlySettingsFile(ini));
    EXPECT_TRUE(WriteOption(ini, 2));
    // The default of -1 differs from both the old value 0 and the new value 2, so a lost key
    // cannot pass for a saved one.
    EXPECT_EQ(CIniFile(ini).GetInt(QStringLiteral("Phone List"), QStringLiteral("PrintTo"), -1), 2);
    EXPECT_EQ(Mode(ini), Mode(mode));
    EXPECT_FALSE(SettingsWriteFailure(ini, QString()).contains(QStringLiteral("read-only")));

    // A file not there yet is written.
    const QString fresh = dir.file(QStringLiteral("NEW.INI"));
    // A missing file must not count as read-only, or a first save could never create it.
    EXPECT_FALSE(IsReadOnlySettingsFile(fresh));
    EXPECT_TRUE(WriteOption(fresh, 1));
}

namespace {

// Runs body in a child process; returns its process id and the read end of
// a pipe that receives what body returns.
std::pair<pid_t, int> StartCopy(const std::function<std::string()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return { -1, -1 };
    // Text still in the stdio buffers would exist in both processes after the fork and could be
    // printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // The child leaves through _exit, so it runs none of the parent's cleanup, such as removing
    // the temporary folder both are using. The write loop is there because a single write may take
    // just part of the text.
    if (pid == 0) {
        ::close(fds[0]);
        const std::string out = body();
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent's write end is already closed here. Left open, it would keep Collect from ever
    // seeing the end of the data, and a child forked later would inherit it.
    return { pid, fds[0] };
}

// Reads to the end of the pipe before waiting, because a child blocked on a full pipe would never
// exit. It closes the pipe and reaps the child, so call it once per copy.
std::string Collect(std::pair<pid_t, int> copy)
{
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(copy.second, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    ::close(copy.second);
    int status = 0;
    ::waitpid(copy.first, &status, 0);
    // A child ended by a signal gets a suffix, so its report cannot equal the expected row of plus
    // signs even if all its saves were reported.
    return WIFEXITED(status) ? text : text + " (the copy died)";
}

} // namespace

// Two copies of the program save settings into one file at the same time,
// round after round: no save fails, every save reported done is in the file
// afterwards, and no section that was there before is lost.
TEST(SettingsWrite, TwoCopiesSavingAtOnceLoseNoSection)
{
    constexpr int kRounds = 60;
    // The two ways of saving collide differently. The first adds a section of three keys per save
    // through WriteSettingsFile; the second calls CIniFile directly and puts all its keys into the
    // one section Startup.
    const struct {
        const char* name;
        std::function<bool(const QString& ini, const QString& section, int round)> save;
    } writers[] = {
        { "report settings",
            [](const QString& ini, const QString& section, int round) {
                return WriteSettingsFile(ini, [&](const QString& copy) {
                    CIniFile file(copy);
                    return file.WriteInt(section, QStringLiteral("Round"), round)
                        && file.WriteString(
                            section, QStringLiteral("FaceName"), QStringLiteral("Liberation Sans"))
                        && file.WriteInt(section, QStringLiteral("PointSize"), 10 + round % 5);
                });
            } },
        { "profile key",
            [](const QString& ini, const QString& section, int round) {
                return CIniFile(ini).WriteInt(QStringLiteral("Startup"), section, round);
            } },
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        kftest::TempFolder dir;
        const QString ini = dir.file(QStringLiteral("DEDODAV.INI"));
        QByteArray before;
        for (int s = 0; s < 150; ++s)
            before += "[Report " + QByteArray::number(s)
                + "]\r\nPrintTo=0\r\nFilter=1\r\nFaceName=Arial\r\n\r\n";
        ASSERT_TRUE(WriteAll(ini, before));

        std::vector<std::pair<pid_t, int>> copies;
        // Both children are started before either is collected, so their saves overlap. A child's
        // memory is its own, so the string it returns is the one way its results reach the parent.
        for (int c = 0; c < 2; ++c)
            copies.push_back(StartCopy([&, c] {
                std::string done;
                for (int round = 0; round < kRounds; ++round) {
                    const QString section = QStringLiteral("Copy%1 Round%2").arg(c).arg(round);
                    done += w.save(ini, section, round) ? "+" : "-";
                }
                return done;
            }));
        std::vector<std::string> reported;
        for (const auto& copy : copies)
            reported.push_back(Collect(copy));

        // Both children have exited by now, so the file is final.
        const CIniFile after(ini);
        for (int s = 0; s < 150; ++s)
            EXPECT_EQ(after.GetString(QStringLiteral("Report %1").arg(s), QStringLiteral("FaceName")),
                QStringLiteral("Arial"))
                << s;
        int missing = 0;
        for (int c = 0; c < 2; ++c) {
            // Expects exactly 60 plus signs: a failed save puts in a minus, and a child that
            // stopped early gives a shorter or longer text.
            ASSERT_EQ(reported[static_cast<size_t>(c)], std::string(kRounds, '+')) << "copy " << c;
            for (int round = 0; round < kRounds; ++round) {
                const QString section = QStringLiteral("Copy%1 Round%2").arg(c).arg(round);
                // Looks where this writer put its value. Rounds run from 0 to 59, so the default
                // -1 cannot match one, while a default of 0 would hide a lost round 0.
                const int stored = QString::fromLatin1(w.name) == QStringLiteral("profile key")
                    ? after.GetInt(QStringLiteral("Startup"), section, -1)
                    : after.GetInt(section, QStringLiteral("Round"), -1);
                missing += stored == round ? 0 : 1;
            }
        }
        EXPECT_EQ(missing, 0);
        // Hidden files are listed too, so a leftover temporary or lock file beside the INI fails
        // the test.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { QStringLiteral("DEDODAV.INI") });
    }
}
