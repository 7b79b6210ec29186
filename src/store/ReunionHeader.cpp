/*
 * Moves the open file's header between g_ReunionHeader and the disk, building the integer byte by
 * byte so that the layout does not depend on the machine. Reading and writing both take their path
 * from g_szReunionDir and g_szReunionName, which must be set first.
 */
#include "store/ReunionHeader.h"

#include "platform/files/CWholeFileWriter.h"

#include "store/StoreGlobals.h"
#include "util/PathUtil.h"

#include <QFile>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

REUNIONHEADER g_ReunionHeader;

static_assert(sizeof(std::int32_t) + sizeof(REUNIONHEADER::reserved) == kReunionHeaderSize);

namespace {

QString HeaderPath()
{
    // Overwrites the shared g_szPath, so an earlier value there is lost on each read or write.
    g_szPath = FindFileNoCase(g_szReunionDir + g_szReunionName);
    return g_szPath;
}

} // namespace

bool ReadReunionHeader()
{
    // Opened without waiting, and read only when it is a regular file: a
    // named pipe or a device would keep the read waiting for ever.
    const int fd = ::open(QFile::encodeName(HeaderPath()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st { };
    // Tests the opened descriptor, not the path, so the file checked is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    QFile file;
    // Once this succeeds QFile closes the descriptor, also on the early return below.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kReunionHeaderSize));
    if (bytes.size() != static_cast<qsizetype>(kReunionHeaderSize))
        return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    REUNIONHEADER header;
    // Lowest byte first: 01 00 00 00 gives 1. A zero still counts as a successful read, so the
    // caller has to look at nValid.
    header.nValid = static_cast<std::int32_t>(static_cast<std::uint32_t>(data[0])
        | (static_cast<std::uint32_t>(data[1]) << 8) | (static_cast<std::uint32_t>(data[2]) << 16)
        | (static_cast<std::uint32_t>(data[3]) << 24));
    std::memcpy(header.reserved.data(), data + 4, header.reserved.size());
    g_ReunionHeader = header;
    return true;
}

bool WriteReunionHeader()
{
    QByteArray bytes(static_cast<qsizetype>(kReunionHeaderSize), '\0');
    const auto valid = static_cast<std::uint32_t>(g_ReunionHeader.nValid);
    // The reverse of the read: 1 is stored as 01 00 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((valid >> (8 * i)) & 0xFF);
    std::memcpy(bytes.data() + 4, g_ReunionHeader.reserved.data(), g_ReunionHeader.reserved.size());

    return WriteWholeFile(HeaderPath(), bytes);
}

long IsReunionOpen()
{
    return g_ReunionHeader.nValid;
}
