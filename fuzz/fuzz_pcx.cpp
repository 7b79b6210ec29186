// Our PCX reader, on the bytes of a file.

#include "platform/imaging/PcxReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CPcxReader info;
    if (!info.ReadInfo(bytes.left(128)))
        return 0;
    // Pictures beyond a few megapixels only cost time here.
    if (qint64(info.size().width()) * info.size().height() > 4'000'000)
        return 0;
    CPcxReader reader;
    if (reader.Read(bytes))
        (void)reader.image().pixel(0, 0);
    return 0;
}
