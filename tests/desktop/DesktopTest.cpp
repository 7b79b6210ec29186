/*
 * Checks where the desktop layer puts its folders and how it opens files and addresses, using real
 * folders, environment variables and file locks. The folder tests build a small tree in a
 * temporary folder and, where needed, point an environment variable at it before calling the code
 * under test. The private temporary folders share one process-wide current folder, which a new
 * object takes over and its destructor hands back, so those tests depend on scopes and nesting.
 * The last test swaps in a handler that records URLs, so nothing is really launched.
 */
#include "platform/desktop/DesktopFolders.h"
#include "platform/desktop/PrivateTempFolder.h"
#include "platform/desktop/ShellOpen.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/file.h>

namespace {

// Points an XDG variable at a folder for one test.
class ScopedEnv {
public:
    // The members are initialised before the body runs, so the old value is read before it is
    // overwritten.
    ScopedEnv(const char* name, const QString& value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    // An unset variable and an empty one both read as an empty array, so m_had decides between
    // putting the value back and unsetting the variable.
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    // A copy would restore the variable a second time, perhaps after another test had set it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

TEST(ProgramDataDir, ShareFolderBesideTheExecutablesBinFolder)
{
    kftest::TempFolder tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("prefix/bin")));
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("prefix/share/kinfold")));
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("bare/bin")));
    EXPECT_EQ(ProgramDataDirFor(tmp.file(QStringLiteral("prefix/bin"))),
        tmp.file(QStringLiteral("prefix/share/kinfold/")));
    // A trailing slash on the bin folder must not change the answer.
    EXPECT_EQ(ProgramDataDirFor(tmp.file(QStringLiteral("prefix/bin/"))),
        tmp.file(QStringLiteral("prefix/share/kinfold/")));
    // No data folder: the executable's own folder.
    EXPECT_EQ(ProgramDataDirFor(tmp.file(QStringLiteral("bare/bin"))), tmp.file(QStringLiteral("bare/bin/")));
}

TEST(ProgramDataDir, TheBuildTreesDataFolderForThisTest)
{
    // Test programs live in <build>/bin like the program itself.
    const QString expected = QDir::cleanPath(QStringLiteral(KINFOLD_TEST_DATA_DIR)) + u'/';
    // Two levels up from the data folder must lie the bin folder: /b/share/kinfold/ with ../../bin
    // cleans to /b/bin.
    if (QCoreApplication::applicationDirPath() != QDir::cleanPath(expected + QStringLiteral("../../bin")))
        GTEST_SKIP() << "test binary not in the build's bin folder";
    EXPECT_EQ(ProgramDataDir(), expected);
}

TEST(UserFolders, CreatedUnderTheXdgFolders)
{
    kftest::TempFolder tmp;
    // Declared after tmp, so the variable is restored before the folder it names is removed.
    const ScopedEnv data("XDG_DATA_HOME", tmp.file(QStringLiteral("data")));
    const ScopedEnv cache("XDG_CACHE_HOME", tmp.file(QStringLiteral("cache")));
    EXPECT_EQ(UserDataDir(), tmp.file(QStringLiteral("data/KinfoldData/")));
    EXPECT_TRUE(QFileInfo(tmp.file(QStringLiteral("data/KinfoldData"))).isDir());
    EXPECT_EQ(ThumbnailCacheDir(), tmp.file(QStringLiteral("cache/kinfold/")));
    EXPECT_TRUE(QFileInfo(tmp.file(QStringLiteral("cache/kinfold"))).isDir());
    // An existing folder is kept as it is.
    QFile profile(tmp.file(QStringLiteral("data/KinfoldData/KINFLD.INI")));
    // Opening for writing creates the file, which then shows whether the second call left the
    // folder's contents alone.
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.close();
    EXPECT_EQ(UserDataDir(), tmp.file(QStringLiteral("data/KinfoldData/")));
    EXPECT_TRUE(profile.exists());
}

TEST(UserFolders, EmptyWhenTheFolderCannotBeMade)
{
    kftest::TempFolder tmp;
    QFile blocker(tmp.file(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The variable names a plain file, and no folder can be made beneath one.
    const ScopedEnv data("XDG_DATA_HOME", tmp.file(QStringLiteral("file")));
    EXPECT_EQ(UserDataDir(), QString());
}

TEST(PrivateTempFolder, MadeAtStartAndRemovedWithItsTables)
{
    EXPECT_EQ(TempTableDir(), QString());
    QString outerPath;
    {
        PrivateTempFolder outer;
        ASSERT_TRUE(outer.isValid());
        outerPath = outer.path();
        EXPECT_TRUE(outerPath.endsWith(u'/'));
        EXPECT_EQ(TempTableDir(), outerPath);
        // The masked bits must all be clear: mode 0700 leaves 0, while 0755 would leave the two
        // read bits.
        EXPECT_EQ(
            QFileInfo(outerPath).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
            0);
        // With a file inside, a plain rmdir would fail, so removal has to take the contents too.
        QFile table(outerPath + QStringLiteral("KLDTEMP1.DBF"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.close();
        {
            PrivateTempFolder second;
            ASSERT_TRUE(second.isValid());
            EXPECT_NE(second.path(), outerPath);
            EXPECT_EQ(TempTableDir(), second.path());
        }
        EXPECT_EQ(TempTableDir(), outerPath);
    }
    EXPECT_FALSE(QFileInfo::exists(outerPath));
    EXPECT_EQ(TempTableDir(), QString());
}

TEST(PrivateTempFolder, FoldersOfProgramsThatDiedAreRemovedByTheNextOne)
{
    kftest::TempFolder tmp;
    const ScopedEnv env("TMPDIR", tmp.path());
    // The lock file is closed again on return and nobody holds a lock on it. That is the state a
    // killed program leaves, since the kernel drops its flock with its descriptors.
    const auto make = [&tmp](const QString& name, bool withLock) {
        EXPECT_TRUE(QDir(tmp.path()).mkpath(name));
        QFile table(tmp.file(name + QStringLiteral("/KLDTEMP1.DBF")));
        EXPECT_TRUE(table.open(QIODevice::WriteOnly));
        if (withLock) {
            QFile lock(tmp.file(name + QStringLiteral("/.lock")));
            EXPECT_TRUE(lock.open(QIODevice::WriteOnly));
        }
    };
    make(QStringLiteral("kinfold-dead01"), true); // its program was killed
    make(QStringLiteral("kinfold-live01"), true); // its program runs
    make(QStringLiteral("kinfold-nolock"), false); // cannot be told to be dead
    make(QStringLiteral("other-dead01"), true); // not ours
    QFile running(tmp.file(QStringLiteral("kinfold-live01/.lock")));
    ASSERT_TRUE(running.open(QIODevice::ReadOnly));
    // An flock belongs to the open file, not the process, so this handle conflicts with another
    // open of the same file even within this test. It must stay open while the folders below are
    // made.
    ASSERT_EQ(::flock(running.handle(), LOCK_EX | LOCK_NB), 0);

    QString mine;
    {
        PrivateTempFolder folder;
        ASSERT_TRUE(folder.isValid());
        mine = folder.path();
        EXPECT_TRUE(mine.startsWith(tmp.path()));
        QStringList left = QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // The new folder's name is not known beforehand, so it is taken out before the comparison.
        // The rest comes sorted by name, as the expected list is.
        left.removeAll(QDir(mine).dirName());
        EXPECT_EQ(left, (QStringList { "kinfold-live01", "kinfold-nolock", "other-dead01" }));
        // Its own folder is held while it lives: a second program leaves it.
        PrivateTempFolder second;
        EXPECT_TRUE(QFileInfo::exists(mine + QStringLiteral(".lock")));
    }
    EXPECT_FALSE(QFileInfo::exists(mine));
}

TEST(PrivateTempFolder, TemporaryTablesArePlacedInTheInnermostFolderOnly)
{
    // Without a folder there is no path at all, never a bare name that would
    // land in the working folder.
    EXPECT_EQ(TempTablePath(QStringLiteral("QLWMARK")), QString());
    PrivateTempFolder outer;
    ASSERT_TRUE(outer.isValid());
    EXPECT_EQ(TempTablePath(QStringLiteral("QLWMARK")), outer.path() + QStringLiteral("QLWMARK"));
    {
        PrivateTempFolder inner;
        ASSERT_TRUE(inner.isValid());
        EXPECT_EQ(TempTablePath(QStringLiteral("KLD_TEMP")), inner.path() + QStringLiteral("KLD_TEMP"));
    }
    // The inner folder has gone with its scope, so the same name now resolves to the outer one.
    EXPECT_EQ(TempTablePath(QStringLiteral("KLD_TEMP")), outer.path() + QStringLiteral("KLD_TEMP"));
}

TEST(PrivateTempFolder, RemovedAtOnceWhenTheProgramEndsWithoutUnwinding)
{
    PrivateTempFolder folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.path();
    QFile table(path + QStringLiteral("KLDTEMP1.DBF"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.close();
    // The object is still alive here, as it would be when a program exits without running its
    // destructors. Its destructor still runs at the end of the test and then finds the folder
    // already gone.
    RemoveTempTableDir();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(ShellOpen, HandsFilesAndAddressesToTheDesktop)
{
    struct Case {
        QString target;
        QUrl url;
    };
    // The http, https and mailto schemes count in either letter case; everything else becomes a
    // file URL. A relative name is first made absolute, so in /w the last case is the file
    // /w/javascript:alert(1). In the report's name, fromLocalFile keeps the # as part of the path,
    // where parsing it as a URL would start a fragment.
    const Case cases[] = {
        { QStringLiteral("http://www.example.org/kinfold/findaddr.htm"),
            QUrl(QStringLiteral("http://www.example.org/kinfold/findaddr.htm")) },
        { QStringLiteral("HTTPS://example.org/a b"), QUrl(QStringLiteral("HTTPS://example.org/a b")) },
        { QStringLiteral("mailto:ann@example.org"), QUrl(QStringLiteral("mailto:ann@example.org")) },
        { QStringLiteral("/home/ann/My Letters/report #1.rtf"),
            QUrl::fromLocalFile(QStringLiteral("/home/ann/My Letters/report #1.rtf")) },
        // A file name that merely looks like an address is still a file.
        { QStringLiteral("/tmp/http:x.txt"), QUrl::fromLocalFile(QStringLiteral("/tmp/http:x.txt")) },
        { QStringLiteral("javascript:alert(1)"),
            QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("javascript:alert(1)"))) },
    };
    QList<QUrl> opened;
    // The handler holds a reference to the local list, so it must be removed before the test
    // returns.
    SetShellOpenHandler([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    for (const Case& c : cases) {
        // ShellOpenUrl only converts; if it also opened the target, the count below would be too
        // high.
        EXPECT_EQ(ShellOpenUrl(c.target), c.url) << c.target.toStdString();
        EXPECT_TRUE(ShellOpen(c.target));
    }
    EXPECT_FALSE(ShellOpen(QString()));
    // Reset before the assertion, which leaves the test at once when it fails.
    SetShellOpenHandler({});
    // Six cases must give six URLs, which also shows that the empty target never reached the
    // handler. The loop below relies on this count for its indexes.
    ASSERT_EQ(opened.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(opened[static_cast<qsizetype>(i)], cases[i].url);
}

} // namespace
