/*
 * Checks two kinds of path helper: those that cut or change a path as plain text, and those that
 * look for files on disk. The text helpers need no files, while the disk tests build small trees
 * in a temporary folder. FileExists is exact about case; FindFileNoCase corrects the case of a
 * path where it can and otherwise hands the path back. The disk tests rely on a file system that
 * tells names apart by case.
 */
#include "util/PathUtil.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(PathPieces, ExtensionsFoldersAndNames)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* fileName;
        const char* stem;
        const char* extension;
        const char* withZip;
    };
    // In these rows folder and fileName joined give the path again. An extension starts at the
    // last dot after the last slash, so the dot in "/dir.x/file" does not count and "a.tar.gz"
    // loses just "gz". An empty path stays empty instead of becoming ".zip", yet a bare folder
    // does get a ".zip" name.
    const Case cases[] = {
        { "/home/ann/SMITH.KFX", "/home/ann/", "SMITH.KFX", "SMITH", "KFX", "/home/ann/SMITH.zip" },
        { "/dir.x/file", "/dir.x/", "file", "file", "", "/dir.x/file.zip" },
        { "file.", "", "file.", "file", "", "file.zip" },
        { "/dir/", "/dir/", "", "", "", "/dir/.zip" },
        { "file.txt", "", "file.txt", "file", "txt", "file.zip" },
        { "a.tar.gz", "", "a.tar.gz", "a.tar", "gz", "a.tar.zip" },
        { "/", "/", "", "", "", "/.zip" },
        { "", "", "", "", "", "" },
    };
    for (const Case& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(GetFolder(path), QString::fromLatin1(c.folder)) << c.path;
        EXPECT_EQ(GetFileName(path), QString::fromLatin1(c.fileName)) << c.path;
        EXPECT_EQ(GetStem(path), QString::fromLatin1(c.stem)) << c.path;
        EXPECT_EQ(GetExtension(path), QString::fromLatin1(c.extension)) << c.path;
        EXPECT_EQ(SetExtension(path, QStringLiteral("zip")), QString::fromLatin1(c.withZip)) << c.path;
    }
}

TEST(PathPieces, FindAndStripExtension)
{
    int pos = -1;
    EXPECT_TRUE(FindExtension(QStringLiteral("/a/b.kfx"), &pos));
    // The position is that of the dot itself: "/a/b" takes up 0 to 3.
    EXPECT_EQ(pos, 4);
    EXPECT_FALSE(FindExtension(QStringLiteral("/a.b/c")));
    EXPECT_EQ(StripExtension(QStringLiteral("/a.b/c.d")), QStringLiteral("/a.b/c"));
    EXPECT_EQ(StripExtension(QStringLiteral("/a.b/c")), QStringLiteral("/a.b/c"));
}

TEST(PathPieces, ForceExtensionKeepsOneThatDiffersOnlyInCase)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    // An extension that matches apart from case is kept, since another spelling could name another
    // file on disk. A different or empty one is replaced, without doubling the dot of "Smith.".
    const Case cases[] = {
        { "/x/Smith.KFX", "/x/Smith.KFX" },
        { "/x/Smith.kfx", "/x/Smith.kfx" },
        { "/x/Smith", "/x/Smith.kfx" },
        { "/x/Smith.txt", "/x/Smith.kfx" },
        { "/x/Smith.", "/x/Smith.kfx" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForceExtension(QString::fromLatin1(c.path), QStringLiteral("kfx")),
            QString::fromLatin1(c.expected))
            << c.path;
}

TEST(PathPieces, TrailingSlash)
{
    EXPECT_EQ(WithTrailingSlash(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(WithTrailingSlash(QStringLiteral("/a/")), QStringLiteral("/a/"));
    // Adding a slash to an empty path would turn it into the root folder.
    EXPECT_EQ(WithTrailingSlash(QString()), QString());
}

// Creates an empty file, or empties one that exists.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(FindFileNoCase, FindsFilesAndFoldersWhateverTheirCase)
{
    kftest::TempFolder tmp;
    // Creates both folder levels in one call.
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("Reunions/Old")));
    touch(tmp.file(QStringLiteral("Reunions/SMITHR.DBF")));
    touch(tmp.file(QStringLiteral("Reunions/Old/jones.kfx")));

    EXPECT_TRUE(FileExists(tmp.file(QStringLiteral("Reunions/SMITHR.DBF"))));
    EXPECT_FALSE(FileExists(tmp.file(QStringLiteral("Reunions/smithr.dbf"))));
    EXPECT_FALSE(FileExists(QString()));

    EXPECT_EQ(FindFileNoCase(tmp.file(QStringLiteral("Reunions/smithr.dbf"))),
        tmp.file(QStringLiteral("Reunions/SMITHR.DBF")));
    // Folder names are corrected as well as the file name.
    EXPECT_EQ(FindFileNoCase(tmp.file(QStringLiteral("reunions/old/JONES.KFX"))),
        tmp.file(QStringLiteral("Reunions/Old/jones.kfx")));
    // A path that ends in a slash names a folder, and the slash is kept in the result.
    EXPECT_EQ(
        FindFileNoCase(tmp.file(QStringLiteral("REUNIONS/old/"))), tmp.file(QStringLiteral("Reunions/Old/")));
    // Nothing matches: the path given comes back.
    EXPECT_EQ(FindFileNoCase(tmp.file(QStringLiteral("reunions/missing.dbf"))),
        tmp.file(QStringLiteral("reunions/missing.dbf")));
    EXPECT_EQ(FindFileNoCase(tmp.file(QStringLiteral("nowhere/SMITHR.DBF"))),
        tmp.file(QStringLiteral("nowhere/SMITHR.DBF")));
}

TEST(FindFileNoCase, AnExactMatchWins)
{
    kftest::TempFolder tmp;
    touch(tmp.file(QStringLiteral("smithr.dbf")));
    // A second file, not the first one reopened, as long as the file system tells case apart.
    touch(tmp.file(QStringLiteral("SMITHR.DBF")));
    EXPECT_EQ(FindFileNoCase(tmp.file(QStringLiteral("smithr.dbf"))), tmp.file(QStringLiteral("smithr.dbf")));
    EXPECT_EQ(FindFileNoCase(tmp.file(QStringLiteral("SMITHR.DBF"))), tmp.file(QStringLiteral("SMITHR.DBF")));
    // No exact match: the choice between the two is stable.
    EXPECT_EQ(FindFileNoCase(tmp.file(QStringLiteral("Smithr.Dbf"))), tmp.file(QStringLiteral("SMITHR.DBF")));
}

} // namespace
