/*
 * Gives each store test the same starting point and checks at its end that the engine stayed
 * quiet. SetUp rebuilds the global engine context and clears the reunion globals, an error handler
 * collects what the engine reports during the test, and TearDown compares that list with what the
 * test allowed. The rest are helpers that list or read a folder and build archives with Python.
 */
#include "StoreTestSupport.h"

#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <QDir>
#include <QFile>
#include <QMap>

void StoreTest::SetUp()
{
    // The context is global, so whatever an earlier test left in it is undone before it is
    // initialised and given its options.
    code4initUndo(g_code4);
    code4init(g_code4);
    g_code4.accessMode = Access4::denyRW;
    g_code4.collatingSequence = Collate4::general;
    g_code4.codePage = 3;
    g_code4.memSizeMemo = 512;
    g_code4.singleOpen = true;
    g_code4.errorHandler = [this](int code, long, const std::string& text) {
        m_engineErrors << QStringLiteral("%1 %2").arg(code).arg(QString::fromStdString(text));
    };
    g_ReunionHeader = REUNIONHEADER {};
    g_szReunionDir.clear();
    g_szReunionName.clear();
}

void StoreTest::TearDown()
{
    // Joining the messages puts the text of each reported error into the failure output, not just
    // their number.
    if (!m_engineErrorsExpected) {
        EXPECT_EQ(m_engineErrors.join(QLatin1Char('\n')).toStdString(), "");
    }
    code4initUndo(g_code4);
    // The handler captures this test object, while g_code4 lives on, so it must go before the
    // object does.
    g_code4.errorHandler = nullptr;
    g_ReunionHeader = REUNIONHEADER {};
    g_szReunionDir.clear();
    g_szReunionName.clear();
}

QStringList StoreTest::FilesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return names;
}

QMap<QString, QByteArray> StoreTest::Snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // The names are joined to the folder without a separator, so the folder must end in a slash.
    for (const QString& name : FilesIn(folder))
        files.insert(name, kftest::readFile(folder + name));
    return files;
}

bool MakePythonZip(const QString& zipPath, const std::vector<PyZipEntry>& entries)
{
    // Written with Python's zlib and struct, entry by entry as zipfile would;
    // an entry of zeros is deflated one mebibyte at a time, so an archive
    // that holds a gibibyte is made in a moment.
    static const char* script = R"PY(
import sys, zlib, struct, base64
def deflate(data):
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()
def deflate_zeros(size):
    chunk = 1 << 20
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    block = c.compress(bytes(chunk)) + c.flush(zlib.Z_FULL_FLUSH)
    crc = 0
    for _ in range(size // chunk):
        crc = zlib.crc32(bytes(chunk), crc)
    crc = zlib.crc32(bytes(size % chunk), crc)
    return block * (size // chunk) + c.compress(bytes(size % chunk)) + c.flush(), crc
out = open(sys.argv[1], 'wb')
central = b''
count = 0
for item in sys.argv[2:]:
    kind, name, data = item.split(':', 2)
    name = base64.b64decode(name)
    if kind == 'Z':
        size = int(data)
        packed, crc = deflate_zeros(size)
    else:
        data = base64.b64decode(data)
        size, packed, crc = len(data), deflate(data), zlib.crc32(data)
    attr = (0o120777 if kind == 'L' else 0o100644) << 16
    offset = out.tell()
    fields = struct.pack('<HHHHHIII', 20, 0x800, 8, 0, 0x21, crc & 0xffffffff, len(packed), size)
    out.write(b'PK\x03\x04' + fields + struct.pack('<HH', len(name), 0) + name + packed)
    central += (b'PK\x01\x02' + struct.pack('<H', (3 << 8) | 20) + fields
                + struct.pack('<HHHHHII', len(name), 0, 0, 0, 0, attr, offset) + name)
    count += 1
start = out.tell()
out.write(central)
out.write(b'PK\x05\x06' + struct.pack('<HHHHIIH', 0, 0, count, count, len(central), start, 0))
out.close()
)PY";
    QStringList args { QStringLiteral("-c"), QString::fromLatin1(script), zipPath };
    for (const PyZipEntry& e : entries) {
        // A zero count wins over both the link flag and the data.
        const QString kind = e.zeros != 0 ? QStringLiteral("Z")
            : e.symlink                   ? QStringLiteral("L")
                                          : QStringLiteral("F");
        // The script splits at the first two colons. Base64 contains none, so names with colons or
        // non-ASCII letters arrive whole. The data travels on the command line, whose length is
        // limited; large contents need the zeros form.
        args << QStringLiteral("%1:%2:%3")
                    .arg(kind, QString::fromLatin1(e.name.toUtf8().toBase64()),
                        e.zeros != 0 ? QString::number(e.zeros) : QString::fromLatin1(e.data.toBase64()));
    }
    int status = -1;
    kftest::runCommand(QStringLiteral("/usr/bin/python3"), args, &status);
    return status == 0 && QFile::exists(zipPath);
}
