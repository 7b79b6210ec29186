/*
 * Runs FileCopy, which takes the target path first and the source second, on real files in a
 * temporary folder. The tests judge a copy by its return value, by the bytes left on disk and by
 * the messages gathered in m_errors. A successful or harmless copy must report nothing, while a
 * failed one must report a single fixed text and leave the old target as it was. The fixture is
 * built anew for each test, so files and messages do not carry over from one test to the next.
 */
#include "util/FileCopy.h"

#include "util/ErrorReporter.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A failed ASSERT returns from this helper only, not from the test that called it. The file is
// closed when f goes out of scope, so the bytes are on disk before FileCopy reads them.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Bytes of every value over several of the copy's 8000-byte blocks.
QByteArray sampleBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The i / 251 term breaks the 256-byte cycle of i * 7: at i = 256 the sum is 1792 + 1, giving
    // 1 where i = 0 gave 0. Without it, blocks 32000 bytes apart would be identical and could be
    // swapped unnoticed.
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

class FileCopyTest : public ::testing::Test {
protected:
    // Must stay declared before m_reporter, whose callback appends to it: members are destroyed in
    // reverse order, so the list outlives the callback.
    QStringList m_errors;
    ScopedErrorReporter m_reporter { [this](const QString& text) { m_errors.append(text); } };
    kftest::TempFolder m_tmp;
};

TEST_F(FileCopyTest, CopiesEveryByteAndReplacesTheTarget)
{
    // Empty, one byte, exactly one block, one byte over a block, and six blocks with 2000 bytes
    // left over.
    for (int size : { 0, 1, 8000, 8001, 50000 }) {
        const QByteArray bytes = sampleBytes(size);
        writeBytes(m_tmp.file(QStringLiteral("src.dbf")), bytes);
        // Longer than the 0 and 1 byte sources, so a target that was overwritten without being cut
        // short would show its old tail.
        writeBytes(m_tmp.file(QStringLiteral("dst.dbf")), "old content that is longer than some sources");
        ASSERT_TRUE(FileCopy(m_tmp.file(QStringLiteral("dst.dbf")), m_tmp.file(QStringLiteral("src.dbf"))))
            << size;
        EXPECT_EQ(kftest::readFile(m_tmp.file(QStringLiteral("dst.dbf"))), bytes) << size;
    }
    EXPECT_TRUE(m_errors.isEmpty());
}

TEST_F(FileCopyTest, MissingSourceReportsAndCreatesNothing)
{
    EXPECT_FALSE(FileCopy(m_tmp.file(QStringLiteral("dst.dbf")), m_tmp.file(QStringLiteral("missing.dbf"))));
    EXPECT_EQ(m_errors, QStringList { QStringLiteral("Error copying file") });
    // Hidden entries are listed too, so a temporary file left behind by the failed copy would also
    // be found.
    EXPECT_TRUE(
        QDir(m_tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(FileCopyTest, FailureLeavesTheOldTargetIntact)
{
    // A folder as source cannot be read as a file.
    ASSERT_TRUE(QDir(m_tmp.path()).mkdir(QStringLiteral("folder")));
    writeBytes(m_tmp.file(QStringLiteral("dst.dbf")), "keep me");
    EXPECT_FALSE(FileCopy(m_tmp.file(QStringLiteral("dst.dbf")), m_tmp.file(QStringLiteral("folder"))));
    EXPECT_EQ(kftest::readFile(m_tmp.file(QStringLiteral("dst.dbf"))), QByteArray("keep me"));

    // A target in a missing folder cannot be written.
    writeBytes(m_tmp.file(QStringLiteral("src.dbf")), "data");
    EXPECT_FALSE(
        FileCopy(m_tmp.file(QStringLiteral("nowhere/dst.dbf")), m_tmp.file(QStringLiteral("src.dbf"))));
    EXPECT_FALSE(QFileInfo::exists(m_tmp.file(QStringLiteral("nowhere"))));
    // Both failed copies of this test add to the same list, one message each.
    EXPECT_EQ(m_errors.size(), 2);
    for (const QString& e : m_errors)
        EXPECT_EQ(e, QStringLiteral("Error copying file"));
}

TEST_F(FileCopyTest, ReadOnlyTargetIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    writeBytes(m_tmp.file(QStringLiteral("src.dbf")), "new");
    writeBytes(m_tmp.file(QStringLiteral("dst.dbf")), "read only");
    // On POSIX systems a rename over a file asks for write permission on the folder, not on the
    // file. A copy that merely renamed a new file into place would therefore succeed here.
    ASSERT_TRUE(QFile::setPermissions(m_tmp.file(QStringLiteral("dst.dbf")), QFile::ReadOwner));
    EXPECT_FALSE(FileCopy(m_tmp.file(QStringLiteral("dst.dbf")), m_tmp.file(QStringLiteral("src.dbf"))));
    EXPECT_EQ(kftest::readFile(m_tmp.file(QStringLiteral("dst.dbf"))), QByteArray("read only"));
    EXPECT_EQ(m_errors, QStringList { QStringLiteral("Error copying file") });
}

TEST_F(FileCopyTest, CopyOntoItselfKeepsTheFile)
{
    // Opening the target for writing would empty the source when both are the same file, so the
    // bytes are compared after the copies.
    const QByteArray bytes = sampleBytes(20000);
    writeBytes(m_tmp.file(QStringLiteral("a.dbf")), bytes);
    ASSERT_TRUE(QDir(m_tmp.path()).mkdir(QStringLiteral("sub")));
    // The same file by another spelling of its path, and through a link.
    ASSERT_TRUE(QFile::link(m_tmp.file(QStringLiteral("a.dbf")), m_tmp.file(QStringLiteral("link.dbf"))));
    EXPECT_TRUE(FileCopy(m_tmp.file(QStringLiteral("a.dbf")), m_tmp.file(QStringLiteral("a.dbf"))));
    EXPECT_TRUE(FileCopy(m_tmp.file(QStringLiteral("sub/../a.dbf")), m_tmp.file(QStringLiteral("a.dbf"))));
    EXPECT_TRUE(FileCopy(m_tmp.file(QStringLiteral("link.dbf")), m_tmp.file(QStringLiteral("a.dbf"))));
    EXPECT_EQ(kftest::readFile(m_tmp.file(QStringLiteral("a.dbf"))), bytes);
    // Replacing the link's own name with a new file would turn it into a plain file.
    EXPECT_TRUE(QFileInfo(m_tmp.file(QStringLiteral("link.dbf"))).isSymLink());
    EXPECT_TRUE(m_errors.isEmpty());
}

} // namespace
