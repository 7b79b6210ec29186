#include "store/ReunionHeader.h"

#include "platform/files/CWholeFileWriter.h"

#include "store/StoreGlobals.h"
#include "util/PathUtil.h"

#include <QFile>

#include <cstring>

REUNIONHEADER g_ReunionHeader;

static_assert(sizeof(std::int32_t) + sizeof(REUNIONHEADER::reserved) == kReunionHeaderSize);

namespace {

QString HeaderPath()
{
    g_szPath = FindFileNoCase(g_szReunionDir + g_szReunionName);
    return g_szPath;
}

} // namespace

bool ReadReunionHeader()
{
    QFile file(HeaderPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(static_cast<qint64>(kReunionHeaderSize));
    if (bytes.size() != static_cast<qsizetype>(kReunionHeaderSize))
        return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    REUNIONHEADER header;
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
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((valid >> (8 * i)) & 0xFF);
    std::memcpy(bytes.data() + 4, g_ReunionHeader.reserved.data(), g_ReunionHeader.reserved.size());

    return WriteWholeFile(HeaderPath(), bytes);
}

long IsReunionOpen()
{
    return g_ReunionHeader.nValid;
}
