/*
 * Turns PCX bytes into a QImage: header checks first, then the palette, then one pass over the
 * scan lines. ReadFile passes the file's bytes to Read; Read and ReadInfo both begin with
 * ParseHeader, which sets the size and layout fields that the decoding depends on. Read pulls
 * bytes singly from CPcxStream, which hides whether the data is run-length coded. The picture is
 * stored only once its last line has been decoded, so a failed read leaves a null image and an
 * error text.
 */
#include "platform/imaging/PcxReader.h"

#include <QFile>

#include <cstdint>

namespace {

constexpr int kHeaderSize = 128;
constexpr int kPaletteMarker = 0x0C;
constexpr int kPaletteSize = 768;
// Refuse pictures whose pixel data would not fit in reasonable memory.
constexpr qint64 kMaxPixels = 256LL * 1024 * 1024;

// Low byte first: 0x80 0x02 gives 0x280, that is 640. The casts keep bytes above 0x7F from turning
// negative. The offset is not checked, so callers must have checked the length.
int Word(const QByteArray& data, int offset)
{
    return static_cast<std::uint8_t>(data[offset]) | (static_cast<std::uint8_t>(data[offset + 1]) << 8);
}

int Byte(const QByteArray& data, int offset)
{
    return static_cast<std::uint8_t>(data[offset]);
}

// The RLE (or raw) stream of scan lines, decoded on demand.
class CPcxStream {
public:
    // Keeps a reference to data, so the array must outlive the stream. The end position is
    // exclusive.
    CPcxStream(const QByteArray& data, int start, int end, bool bRle)
        : m_data(data)
        , m_nPos(start)
        , m_nEnd(end)
        , m_bRle(bRle)
    {
    }

    bool Next(std::uint8_t* out)
    {
        // The rest of a run is served before new input is read, so a run may cross from one plane
        // or scan line into the next.
        if (m_nRun > 0) {
            --m_nRun;
            *out = m_value;
            return true;
        }
        // Runs of length 0 code nothing and are passed over; a loop, not a
        // recursion, so a file full of them cannot exhaust the stack.
        while (m_nPos < m_nEnd) {
            const std::uint8_t b = static_cast<std::uint8_t>(m_data[m_nPos++]);
            // In coded data a byte with both top bits set is a count, not a pixel. A pixel of 0xC0
            // or more therefore has to come as a run: 0xC1 0xFF gives a single 0xFF.
            if (!m_bRle || (b & 0xC0) != 0xC0) {
                *out = b;
                return true;
            }
            const int count = b & 0x3F;
            if (m_nPos >= m_nEnd)
                return false;
            m_value = static_cast<std::uint8_t>(m_data[m_nPos++]);
            if (count > 0) {
                // One byte of the run goes out now: 0xC5 0x07 returns 7 and leaves four more for
                // later calls.
                m_nRun = count - 1;
                *out = m_value;
                return true;
            }
        }
        return false;
    }

private:
    const QByteArray& m_data;
    int m_nPos;
    int m_nEnd;
    bool m_bRle;
    int m_nRun = 0;
    std::uint8_t m_value = 0;
};

} // namespace

// Returns false so that a check can report and leave in one statement. The first text set is kept.
bool CPcxReader::Fail(const QString& text)
{
    if (m_strError.isEmpty())
        m_strError = text;
    m_image = QImage();
    return false;
}

bool CPcxReader::ParseHeader(const QByteArray& data)
{
    m_strError.clear();
    m_image = QImage();
    // Every fixed offset read here, and the header palette that Read takes from bytes 16 to 63,
    // relies on this length check.
    if (data.size() < kHeaderSize)
        return Fail(QStringLiteral("The file is too short for a PCX header."));
    if (Byte(data, 0) != 0x0A)
        return Fail(QStringLiteral("The file is not a PCX picture."));
    const int encoding = Byte(data, 2);
    if (encoding != 0 && encoding != 1)
        return Fail(QStringLiteral("Unknown PCX encoding."));
    const int xMin = Word(data, 4);
    const int yMin = Word(data, 6);
    const int xMax = Word(data, 8);
    const int yMax = Word(data, 10);
    if (xMax < xMin || yMax < yMin)
        return Fail(QStringLiteral("The PCX picture has no size."));
    // The corners are inclusive: xMin 0 and xMax 639 make a width of 640.
    m_size = QSize(xMax - xMin + 1, yMax - yMin + 1);
    m_nPlaneBits = Byte(data, 3);
    m_nPlanes = Byte(data, 65);
    m_nBytesPerLine = Word(data, 66);

    const bool bSupported
        = (m_nPlanes == 1
              && (m_nPlaneBits == 1 || m_nPlaneBits == 2 || m_nPlaneBits == 4 || m_nPlaneBits == 8))
        || (m_nPlaneBits == 1 && m_nPlanes == 4) || (m_nPlaneBits == 8 && m_nPlanes == 3);
    if (!bSupported)
        return Fail(
            QStringLiteral("Unsupported PCX layout (%1 bits x %2 planes).").arg(m_nPlaneBits).arg(m_nPlanes));
    // Compared in bits: 640 pixels of 1 bit need at least 80 bytes. This keeps the pixel loops in
    // Read inside their line buffer; surplus bytes at the end of a line are ignored.
    if (static_cast<qint64>(m_nBytesPerLine) * 8 < static_cast<qint64>(m_size.width()) * m_nPlaneBits)
        return Fail(QStringLiteral("The PCX scan lines are shorter than the picture."));
    // Each side can reach 65536, so the product is formed in 64 bits.
    if (static_cast<qint64>(m_size.width()) * m_size.height() > kMaxPixels)
        return Fail(QStringLiteral("The PCX picture is too large."));
    m_nBitsPerPixel = m_nPlaneBits * m_nPlanes;
    return true;
}

bool CPcxReader::ReadInfo(const QByteArray& data)
{
    return ParseHeader(data);
}

bool CPcxReader::ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("The file cannot be opened."));
    return Read(file.readAll());
}

bool CPcxReader::Read(const QByteArray& data)
{
    if (!ParseHeader(data))
        return false;
    const int width = m_size.width();
    const int height = m_size.height();
    int dataEnd = static_cast<int>(data.size());

    // 256-colour pictures keep their palette in the last 769 bytes.
    QList<QRgb> palette;
    if (m_nPlanes == 1 && m_nPlaneBits == 8) {
        if (data.size() >= kHeaderSize + kPaletteSize + 1
            && Byte(data, dataEnd - kPaletteSize - 1) == kPaletteMarker) {
            const int p = dataEnd - kPaletteSize;
            for (int i = 0; i < 256; ++i)
                palette.append(
                    qRgb(Byte(data, p + 3 * i), Byte(data, p + 3 * i + 1), Byte(data, p + 3 * i + 2)));
            // The marker and palette are cut off the end so that the stream cannot take them for
            // pixels.
            dataEnd -= kPaletteSize + 1;
        } else {
            // Without the marker the indexes are shown as shades of grey.
            for (int i = 0; i < 256; ++i)
                palette.append(qRgb(i, i, i));
        }
    } else if (m_nBitsPerPixel == 1) {
        palette = { qRgb(0, 0, 0), qRgb(255, 255, 255) };
    } else if (m_nBitsPerPixel <= 4) {
        // Two or four bits per pixel take 4 or 16 colours from the header, three bytes each from
        // offset 16.
        for (int i = 0; i < (1 << m_nBitsPerPixel); ++i)
            palette.append(qRgb(Byte(data, 16 + 3 * i), Byte(data, 17 + 3 * i), Byte(data, 18 + 3 * i)));
    }

    const bool bRle = Byte(data, 2) == 1;
    const int lineBytes = m_nBytesPerLine * m_nPlanes;
    // A run codes at most 63 bytes in two, so a file too short for the
    // picture is refused before any memory is taken for it.
    const qint64 needed = static_cast<qint64>(lineBytes) * height;
    const qint64 available = dataEnd - kHeaderSize;
    if ((bRle ? available * 63 / 2 : available) < needed)
        return Fail(QStringLiteral("The PCX file ends before its picture does."));
    CPcxStream stream(data, kHeaderSize, dataEnd, bRle);
    std::vector<std::uint8_t> line(static_cast<size_t>(lineBytes));

    // Everything but 24-bit colour is unpacked to one index byte per pixel, even monochrome.
    QImage image(m_size, m_nBitsPerPixel == 24 ? QImage::Format_RGB32 : QImage::Format_Indexed8);
    if (image.isNull())
        return Fail(QStringLiteral("Not enough memory for the PCX picture."));
    if (m_nBitsPerPixel != 24)
        image.setColorTable(palette);

    for (int y = 0; y < height; ++y) {
        // The planes of a scan line lie one after another, so the whole line is gathered before
        // its pixels are put together.
        for (int i = 0; i < lineBytes; ++i) {
            if (!stream.Next(&line[static_cast<size_t>(i)]))
                return Fail(QStringLiteral("The PCX file ends before its picture does."));
        }
        uchar* out = image.scanLine(y);
        if (m_nBitsPerPixel == 24) {
            auto* rgb = reinterpret_cast<QRgb*>(out);
            for (int x = 0; x < width; ++x) {
                // Red, green and blue are one plane apart: with 4 bytes per line, pixel 1 comes
                // from bytes 1, 5 and 9.
                const size_t bpl = static_cast<size_t>(m_nBytesPerLine);
                rgb[x] = qRgb(line[static_cast<size_t>(x)], line[bpl + static_cast<size_t>(x)],
                    line[2 * bpl + static_cast<size_t>(x)]);
            }
        } else if (m_nPlanes == 4) {
            for (int x = 0; x < width; ++x) {
                int index = 0;
                for (int plane = 0; plane < 4; ++plane) {
                    const std::uint8_t b = line[static_cast<size_t>(plane * m_nBytesPerLine + x / 8)];
                    // Plane 0 gives the lowest bit of the index. Pixel 10 is bit 5 of byte 1 in
                    // each plane; bits 1, 0, 1, 0 from planes 0 to 3 make index 5.
                    index |= ((b >> (7 - x % 8)) & 1) << plane;
                }
                out[x] = static_cast<uchar>(index);
            }
        } else {
            const int perByte = 8 / m_nPlaneBits;
            const int mask = (1 << m_nPlaneBits) - 1;
            for (int x = 0; x < width; ++x) {
                const std::uint8_t b = line[static_cast<size_t>(x / perByte)];
                // The leftmost pixel sits in the highest bits: at 2 bits per pixel, pixel 1 is
                // shifted down by 4. At 8 bits the shift is 0 and the mask 255.
                const int shift = 8 - m_nPlaneBits * (x % perByte + 1);
                out[x] = static_cast<uchar>((b >> shift) & mask);
            }
        }
    }
    m_image = image;
    return true;
}
