/*
 * Tests the zip writer and reader on real files in the test's private folder. Archives come from
 * CZipWriter or, where a test needs a link or an independent writer, from Python; some are then
 * cut or altered byte by byte before CZipReader opens them. Refused cases are checked twice, by
 * the result and by the files left in the folder, since a leftover file is a failure too.
 */
#include "StoreTestSupport.h"

#include "platform/zip/CZipReader.h"
#include "platform/zip/CZipWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The pattern repeats every 251 bytes, so it compresses but is not uniform, and a lost or shifted
// block shows up in a comparison. The seed makes the contents of two samples differ.
QByteArray Sample(int size, char seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + (i * 7) % 251);
    return bytes;
}

using ZipLayerTest = StoreTest;

TEST_F(ZipLayerTest, WrittenArchiveListsAndExtractsEveryFileUnchanged)
{
    // The three files cover a run of zeros, a larger mixed content and an empty file, which must
    // still get an entry and come back as an empty file.
    const std::vector<std::pair<QString, QByteArray>> files = {
        { QStringLiteral("SMITH.KFX"), QByteArray(5008, '\0') },
        { QStringLiteral("SMITHR.DBF"), Sample(70000, 3) },
        { QStringLiteral("empty.fpt"), QByteArray() },
    };
    CZipWriter writer;
    for (const auto& [name, bytes] : files) {
        WriteBytes(m_dir.file(name), bytes);
        writer.AddFile(m_dir.file(name), name);
    }
    ASSERT_EQ(writer.Write(m_dir.file(QStringLiteral("out.zip"))), ZipWriteStatus::Ok)
        << writer.errorString().toStdString();

    CZipReader reader;
    ASSERT_TRUE(reader.Open(m_dir.file(QStringLiteral("out.zip"))));
    ASSERT_EQ(reader.entries().size(), files.size());
    // Entries are compared by position, so the reader must list them in the order in which they
    // were added.
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ZipEntryInfo& entry = reader.entries()[i];
        EXPECT_EQ(entry.name, files[i].first);
        EXPECT_FALSE(entry.isLink);
        const QString copy = m_dir.file(QStringLiteral("copy-") + entry.name);
        ASSERT_TRUE(reader.ExtractTo(entry, copy)) << reader.errorString().toStdString();
        EXPECT_EQ(kftest::readFile(copy), files[i].second) << entry.name.toStdString();
    }
    // The archive is also read by Info-ZIP's unzip.
    int status = -1;
    // The -t option makes unzip check each entry against its checksum without writing it out. The
    // test needs unzip on the search path.
    kftest::runCommand(
        QStringLiteral("unzip"), { QStringLiteral("-tq"), m_dir.file(QStringLiteral("out.zip")) }, &status);
    EXPECT_EQ(status, 0);
}

TEST_F(ZipLayerTest, FailedWriteKeepsTheOlderArchiveAndLeavesNoTemporaryFile)
{
    WriteBytes(m_dir.file(QStringLiteral("a.dbf")), Sample(100, 1));
    WriteBytes(m_dir.file(QStringLiteral("old.zip")), "older archive");
    CZipWriter writer;
    writer.AddFile(m_dir.file(QStringLiteral("a.dbf")), QStringLiteral("a.dbf"));
    // AddFile reports nothing about the missing file; the error comes from Write. It is added
    // second, so a valid file comes before it.
    writer.AddFile(m_dir.file(QStringLiteral("missing.dbf")), QStringLiteral("missing.dbf"));
    EXPECT_EQ(writer.Write(m_dir.file(QStringLiteral("old.zip"))), ZipWriteStatus::Error);
    EXPECT_EQ(kftest::readFile(m_dir.file(QStringLiteral("old.zip"))), QByteArray("older archive"));
    // FilesIn includes hidden files, so a temporary file left by the failed write would appear in
    // this list.
    EXPECT_EQ(FilesIn(m_dir.path()), (QStringList { QStringLiteral("a.dbf"), QStringLiteral("old.zip") }));
}

TEST_F(ZipLayerTest, ReaderMarksLinksAndDirectoriesAndRefusesToExtractThem)
{
    const QString zip = m_dir.file(QStringLiteral("links.zip"));
    ASSERT_TRUE(MakePythonZip(zip,
        { { QStringLiteral("plain.txt"), "text" }, { QStringLiteral("link.dbf"), "/etc/passwd", true },
            { QStringLiteral("sub/"), QByteArray() } }));
    CZipReader reader;
    ASSERT_TRUE(reader.Open(zip));
    ASSERT_EQ(reader.entries().size(), 3u);
    EXPECT_FALSE(reader.entries()[0].isLink);
    EXPECT_TRUE(reader.entries()[1].isLink);
    EXPECT_TRUE(reader.entries()[2].isDirectory);
    EXPECT_FALSE(reader.ExtractTo(reader.entries()[1], m_dir.file(QStringLiteral("link.dbf"))));
    EXPECT_FALSE(QFile::exists(m_dir.file(QStringLiteral("link.dbf"))));
}

TEST_F(ZipLayerTest, DamagedArchivesAreRefused)
{
    const QString zip = m_dir.file(QStringLiteral("good.zip"));
    ASSERT_TRUE(MakePythonZip(zip, { { QStringLiteral("data.dbf"), Sample(5000, 9) } }));
    const QByteArray good = kftest::readFile(zip);

    // Cut off the archive's directory: it does not open.
    const QString truncated = m_dir.file(QStringLiteral("cut.zip"));
    // A zip archive keeps its central directory at the end, so the first half alone has none.
    WriteBytes(truncated, good.left(good.size() / 2));
    CZipReader reader;
    EXPECT_FALSE(reader.Open(truncated));
    EXPECT_FALSE(reader.Open(m_dir.file(QStringLiteral("absent.zip"))));

    // A named pipe chosen as the archive is refused at once, not read (an
    // alarm ends the test should the open wait for a writer).
    const QString pipe = m_dir.file(QStringLiteral("pipe.zip"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ::alarm(20);
    EXPECT_FALSE(reader.Open(pipe));
    ::alarm(0);
    EXPECT_TRUE(reader.errorString().contains(QStringLiteral("not a regular file")))
        << reader.errorString().toStdString();

    // Damage the compressed data: the directory opens, extraction fails on
    // the checksum and leaves no file behind.
    QByteArray damaged = good;
    // The local header takes 30 bytes and the name data.dbf 8, so the compressed data starts at
    // offset 38. Byte 60 lies inside it, and both the headers and the directory stay intact.
    damaged[60] = static_cast<char>(damaged[60] ^ 0x55);
    const QString bad = m_dir.file(QStringLiteral("bad.zip"));
    WriteBytes(bad, damaged);
    ASSERT_TRUE(reader.Open(bad));
    ASSERT_EQ(reader.entries().size(), 1u);
    EXPECT_FALSE(reader.ExtractTo(reader.entries()[0], m_dir.file(QStringLiteral("out.dbf"))));
    EXPECT_FALSE(QFile::exists(m_dir.file(QStringLiteral("out.dbf"))));
}

} // namespace

namespace {

TEST_F(ZipLayerTest, AnEntryNeverGrowsPastTheSizeItsDirectoryStates)
{
    // An archive whose one entry holds 60000 bytes and says 1000 in both
    // its headers: what a caller weighs before extracting is the stated size.
    const QString zip = m_dir.file(QStringLiteral("lying.zip"));
    ASSERT_TRUE(MakePythonZip(zip, { { QStringLiteral("big.bin"), QByteArray(60000, 'a') } }));
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // This is the signature of a central directory record; with one entry in the archive there is
    // one such record to change.
    const qsizetype central = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(central, 0);
    // The uncompressed size sits 22 bytes into the local header, which starts the file, and 24
    // bytes into the central record. Both get the same 1000, so the headers agree with each other
    // and only the data contradicts them.
    for (const qsizetype at : { qsizetype(22), central + 24 })
        qToLittleEndian<quint32>(1000, bytes.data() + at);
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();

    CZipReader reader;
    ASSERT_TRUE(reader.Open(zip));
    ASSERT_EQ(reader.entries().size(), 1u);
    EXPECT_EQ(reader.entries()[0].size, 1000u);
    QFile out(m_dir.file(QStringLiteral("out.bin")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // This overload writes to a file the caller opened, so part of the data may remain there, but
    // never more than the 1000 bytes stated. The overload that takes a path, used below, must
    // leave no file at all.
    EXPECT_FALSE(reader.ExtractTo(reader.entries()[0], out));
    out.close();
    EXPECT_LE(QFileInfo(out.fileName()).size(), 1000);
    EXPECT_FALSE(reader.ExtractTo(reader.entries()[0], m_dir.file(QStringLiteral("new.bin"))));
    EXPECT_FALSE(QFile::exists(m_dir.file(QStringLiteral("new.bin"))));
}

TEST_F(ZipLayerTest, TemporariesOfKilledBackupsGoWithTheNextBackupIntoTheFolder)
{
    WriteBytes(m_dir.file(QStringLiteral("a.dbf")), Sample(100, 1));
    // Left by backups that were killed: the reserved name, the archive
    // being written and libzip's own temporary file.
    const QStringList dead { QStringLiteral(".SMITH.ZIP.abc123"), QStringLiteral(".SMITH.ZIP.abc123.zip"),
        QStringLiteral(".SMITH.ZIP.abc123.zip.Qw3rty"), QStringLiteral(".old.zip.XyZ789") };
    for (const QString& name : dead)
        WriteBytes(m_dir.file(name), Sample(5000, 2));
    // A backup still running holds the lock of its reserved name; other
    // hidden files are nobody's business here.
    const QStringList kept { QStringLiteral(".OTHER.ZIP.def456"), QStringLiteral(".OTHER.ZIP.def456.zip"),
        QStringLiteral(".notes.txt"), QStringLiteral(".SMITH.ZIP.toolong1") };
    for (const QString& name : kept)
        WriteBytes(m_dir.file(name), "x");
    QFile running(m_dir.file(kept[0]));
    ASSERT_TRUE(running.open(QIODevice::ReadOnly));
    // A flock lock belongs to the open file, not to the process, so the writer's own attempt to
    // lock this name is refused even though it runs in the same test. The file has to stay open
    // until Write returns.
    ASSERT_EQ(::flock(running.handle(), LOCK_EX | LOCK_NB), 0);

    CZipWriter writer;
    writer.AddFile(m_dir.file(QStringLiteral("a.dbf")), QStringLiteral("a.dbf"));
    ASSERT_EQ(writer.Write(m_dir.file(QStringLiteral("SMITH.ZIP"))), ZipWriteStatus::Ok);
    QStringList expected = kept;
    expected << QStringLiteral("SMITH.ZIP") << QStringLiteral("a.dbf");
    // FilesIn returns sorted names, so the expected list is sorted too before they are compared.
    expected.sort();
    EXPECT_EQ(FilesIn(m_dir.path()), expected);
}

} // namespace
