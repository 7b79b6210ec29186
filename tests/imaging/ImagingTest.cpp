#include "platform/imaging/Imaging.h"
#include "controls/KfFileDialog.h"
#include "controls/PictureFileDialog.h"
#include "platform/imaging/PcxReader.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

#include <sys/stat.h>

namespace {

// A PCX header for a picture of w x h with the given layout.
QByteArray PcxHeader(int w, int h, int bitsPerPlane, int planes, int bytesPerLine, bool bRle = true)
{
    QByteArray header(128, '\0');
    header[0] = 0x0A;
    header[1] = 5;
    header[2] = bRle ? 1 : 0;
    header[3] = static_cast<char>(bitsPerPlane);
    header[8] = static_cast<char>((w - 1) & 0xFF);
    header[9] = static_cast<char>((w - 1) >> 8);
    header[10] = static_cast<char>((h - 1) & 0xFF);
    header[11] = static_cast<char>((h - 1) >> 8);
    header[65] = static_cast<char>(planes);
    header[66] = static_cast<char>(bytesPerLine & 0xFF);
    header[67] = static_cast<char>(bytesPerLine >> 8);
    return header;
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

struct PcxCase {
    const char* name;
    QByteArray data;
    int width;
    int height;
    int bits;
    // Expected colours of the pixels in reading order (row by row).
    std::vector<QRgb> pixels;
};

std::vector<PcxCase> Cases()
{
    std::vector<PcxCase> cases;
    // 8-bit with a palette at the end: a run of 3 (0xC3) across the end of
    // row 0 into row 1, then a literal byte and an escaped literal >= 0xC0.
    {
        QByteArray d = PcxHeader(2, 2, 8, 1, 2);
        d += Bytes({ 0xC3, 0x01, 0xC1, 0xC5 });
        QByteArray pal(768, '\0');
        pal[3] = static_cast<char>(255); // index 1: red
        pal[0xC5 * 3 + 2] = static_cast<char>(255); // index 0xC5: blue
        d += Bytes({ 0x0C }) + pal;
        cases.push_back({ "8bit-palette-run-across-lines", d, 2, 2, 8,
            { qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255) } });
    }
    // 24-bit: three planes per line (R, G, B), uncompressed.
    {
        QByteArray d = PcxHeader(2, 1, 8, 3, 2, false);
        d += Bytes({ 10, 20, 30, 40, 50, 60 });
        cases.push_back({ "24bit-planes", d, 2, 1, 24, { qRgb(10, 30, 50), qRgb(20, 40, 60) } });
    }
    // 1-bit monochrome: 0b10100000 -> white, black, white.
    {
        QByteArray d = PcxHeader(3, 1, 1, 1, 2);
        d += Bytes({ 0xA0, 0x00 });
        cases.push_back(
            { "1bit-mono", d, 3, 1, 1, { qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 255) } });
    }
    // 4 planes of 1 bit: pixel 0 has plane bits 1,0,1,0 -> index 5; pixel 1 index 10.
    {
        QByteArray d = PcxHeader(2, 1, 1, 4, 2);
        d[16 + 5 * 3] = static_cast<char>(200); // palette 5 = (200, 0, 0)
        d[16 + 10 * 3 + 1] = static_cast<char>(100); // palette 10 = (0, 100, 0)
        d += Bytes({ 0x80, 0x00, 0x40, 0x00, 0x80, 0x00, 0x40, 0x00 });
        cases.push_back({ "4plane-ega", d, 2, 1, 4, { qRgb(200, 0, 0), qRgb(0, 100, 0) } });
    }
    return cases;
}

} // namespace

TEST(PcxReader, DecodesEveryLayout)
{
    for (const PcxCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        CPcxReader reader;
        ASSERT_TRUE(reader.Read(c.data)) << reader.errorString().toStdString();
        EXPECT_EQ(reader.size(), QSize(c.width, c.height));
        EXPECT_EQ(reader.bitsPerPixel(), c.bits);
        const QImage& image = reader.image();
        size_t i = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x, ++i)
                EXPECT_EQ(image.pixel(x, y), c.pixels[i]) << "pixel " << x << "," << y;
    }
}

TEST(PcxReader, RefusesBrokenFiles)
{
    const struct {
        const char* name;
        QByteArray data;
    } broken[] = {
        { "short-header", QByteArray(40, '\x0A') },
        { "not-pcx", QByteArray(128, 'x') },
        { "truncated-pixels", PcxHeader(4, 4, 8, 1, 4) + Bytes({ 0xC5, 0x01 }) },
        { "run-missing-value", PcxHeader(2, 1, 8, 1, 2) + Bytes({ 0xC2 }) },
        { "lines-too-short", PcxHeader(40, 1, 8, 1, 2) + QByteArray(2, '\0') },
        { "huge-size-tiny-file", PcxHeader(16000, 16000, 8, 3, 16000) + Bytes({ 0xFF, 0x00 }) },
        { "unsupported-layout", PcxHeader(2, 1, 4, 2, 2) + QByteArray(8, '\0') },
        // Millions of runs of length 0 code no pixel at all.
        { "only-empty-runs", PcxHeader(2, 1, 8, 1, 2) + QByteArray("\xC0\x07").repeated(3'000'000) },
        { "no-size",
            [] {
                QByteArray d = PcxHeader(2, 2, 8, 1, 2);
                d[8] = 0;
                d[4] = 5;
                return d;
            }() },
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.name);
        CPcxReader reader;
        EXPECT_FALSE(reader.Read(b.data));
        EXPECT_TRUE(reader.hasError());
        EXPECT_TRUE(reader.image().isNull());
    }
}

TEST(Imaging, PictureInfoLoadAndThumbnail)
{
    kftest::TempFolder folder;
    // A PCX file without the .pcx extension is still recognised by its header.
    const QString pcx = folder.file(QStringLiteral("photo.dat"));
    {
        QFile file(pcx);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray d = PcxHeader(300, 150, 8, 3, 300, false);
        for (int y = 0; y < 150; ++y)
            for (int plane = 0; plane < 3; ++plane)
                d += QByteArray(300, static_cast<char>(plane == 0 ? 200 : 20));
        file.write(d);
    }
    PICTUREINFO info;
    ASSERT_TRUE(GetPictureInfo(pcx, &info));
    EXPECT_EQ(info.nWidth, 300);
    EXPECT_EQ(info.nHeight, 150);
    EXPECT_EQ(info.nBitsPerPixel, 24);

    const QImage image = LoadPicture(pcx, 24);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(200, 20, 20));

    // The thumbnail's longer side is 120 and it is made once.
    const QString cache = folder.path() + QStringLiteral("cache/");
    const QString thumb = MakeThumbnail(pcx, cache);
    ASSERT_EQ(thumb, ThumbnailCachePath(pcx, cache));
    PICTUREINFO thumbInfo;
    ASSERT_TRUE(GetPictureInfo(thumb, &thumbInfo));
    EXPECT_EQ(QSize(thumbInfo.nWidth, thumbInfo.nHeight), QSize(120, 60));
    const QDateTime made = QFileInfo(thumb).lastModified();
    EXPECT_EQ(MakeThumbnail(pcx, cache), thumb);
    EXPECT_EQ(QFileInfo(thumb).lastModified(), made);

    // A picture that cannot be read gives no thumbnail; failures are results.
    EXPECT_TRUE(MakeThumbnail(folder.file(QStringLiteral("missing.png")), cache).isEmpty());
    EXPECT_FALSE(GetPictureInfo(folder.file(QStringLiteral("missing.png")), &info));
    EXPECT_TRUE(LoadPicture(folder.file(QStringLiteral("missing.png"))).isNull());
}

TEST(Imaging, OnlyRegularFilesAreReadAsPictures)
{
    kftest::TempFolder folder;
    // A FIFO would block the first read for good; it is refused unopened,
    // whatever its name says.
    const QString fifo = folder.file(QStringLiteral("logo.jpg"));
    const QString fifoPcx = folder.file(QStringLiteral("logo.pcx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoPcx).constData(), 0600), 0);
    const QString cache = folder.path() + QStringLiteral("cache/");
    const QString notFiles[] = { fifo, fifoPcx, folder.path(), QStringLiteral("/dev/zero") };
    for (const QString& path : notFiles) {
        SCOPED_TRACE(path.toStdString());
        PICTUREINFO info;
        EXPECT_FALSE(IsPictureFile(path));
        EXPECT_FALSE(GetPictureInfo(path, &info));
        EXPECT_TRUE(LoadPicture(path).isNull());
        EXPECT_TRUE(LoadPictureScaled(path, QSize(50, 50)).isNull());
        EXPECT_TRUE(MakeThumbnail(path, cache).isEmpty());
    }
    // A link to a picture file is a picture file.
    const QString png = folder.file(QStringLiteral("real.png"));
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(png));
    const QString link = folder.file(QStringLiteral("link.png"));
    ASSERT_TRUE(QFile::link(png, link));
    PICTUREINFO info;
    EXPECT_TRUE(IsPictureFile(link));
    ASSERT_TRUE(GetPictureInfo(link, &info));
    EXPECT_EQ(info.nWidth, 4);
    EXPECT_FALSE(LoadPicture(link).isNull());
}

TEST(Imaging, ThumbnailSizeRule)
{
    const struct {
        int w, h;
        QSize expected;
    } cases[] = {
        { 300, 150, QSize(120, 60) },
        { 150, 300, QSize(60, 120) },
        { 120, 120, QSize(120, 120) },
        { 1000, 1, QSize(120, 1) },
        { 0, 10, QSize() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThumbnailSize(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(Imaging, JpegSaveTgaReadAndPaint)
{
    kftest::TempFolder folder;
    QImage source(40, 20, QImage::Format_RGB32);
    source.fill(QColor(0, 0, 255));
    const QString jpeg = folder.file(QStringLiteral("out.jpg"));
    ASSERT_TRUE(SavePictureAsJpeg(jpeg, source, 30));
    PICTUREINFO info;
    ASSERT_TRUE(GetPictureInfo(jpeg, &info));
    EXPECT_EQ(QSize(info.nWidth, info.nHeight), QSize(40, 20));
    EXPECT_EQ(info.nBitsPerPixel, 24);
    EXPECT_FALSE(SavePictureAsJpeg(folder.file(QStringLiteral("no/such/dir/x.jpg")), source, 30));
    EXPECT_FALSE(SavePictureAsJpeg(jpeg, QImage(), 30));

    // TGA comes from Qt's image-format plugins: an uncompressed 24-bit file.
    const QString tga = folder.file(QStringLiteral("pic.tga"));
    {
        QFile file(tga);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray d(18, '\0');
        d[2] = 2; // true colour, uncompressed
        d[12] = 3; // width 3
        d[14] = 2; // height 2
        d[16] = 24;
        for (int i = 0; i < 6; ++i)
            d += Bytes({ 0, 255, 0 }); // blue, green, red: green
        d += QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.") + QByteArray(1, '\0');
        file.write(d);
    }
    PICTUREINFO tgaInfo;
    ASSERT_TRUE(GetPictureInfo(tga, &tgaInfo));
    EXPECT_EQ(QSize(tgaInfo.nWidth, tgaInfo.nHeight), QSize(3, 2));
    EXPECT_EQ(tgaInfo.nBitsPerPixel, 24);
    const QImage tgaImage = LoadPicture(tga);
    ASSERT_EQ(tgaImage.size(), QSize(3, 2));
    EXPECT_EQ(tgaImage.pixelColor(1, 1), QColor(0, 255, 0));

    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    EXPECT_TRUE(PaintPicture(painter, source, QRect(10, 10, 80, 40)));
    EXPECT_FALSE(PaintPicture(painter, source, QRect()));
    EXPECT_FALSE(PaintPicture(painter, QImage(), QRect(0, 0, 5, 5)));
    painter.end();
    EXPECT_EQ(canvas.pixelColor(50, 30), QColor(0, 0, 255));
    EXPECT_EQ(canvas.pixelColor(50, 60), QColor(Qt::white));
}

// A JPEG file of a 40 x 20 picture (left half red, right half blue) whose
// EXIF orientation tag is 6: shown turned a quarter clockwise, 20 x 40 with
// red on top.
QByteArray SidewaysJpeg()
{
    QImage stored(40, 20, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            stored.setPixelColor(x, y, Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(stored.save(&buffer, "JPEG", 95));
    // APP1 "Exif": a little-endian TIFF header and one IFD entry,
    // Orientation (0x0112), SHORT, 1 value: 6.
    const unsigned char exif[] = { 0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 0x2A, 0x00,
        0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x12, 0x01, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00 };
    jpeg.insert(2, reinterpret_cast<const char*>(exif), sizeof exif);
    return jpeg;
}

TEST(Imaging, OrientationTagGivesTheSizeAsShown)
{
    kftest::TempFolder folder;
    const QString path = folder.file(QStringLiteral("sideways.jpg"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SidewaysJpeg());
    }
    PICTUREINFO info;
    ASSERT_TRUE(GetPictureInfo(path, &info));
    EXPECT_EQ(info.nWidth, 20);
    EXPECT_EQ(info.nHeight, 40);

    const QImage shown = LoadPicture(path, 24);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(info.nWidth, info.nHeight));
    EXPECT_GT(shown.pixelColor(10, 5).red(), 200);
    EXPECT_GT(shown.pixelColor(10, 35).blue(), 200);

    // The thumbnail keeps the picture's proportions: 60 x 120, not 120 x 60
    // squeezed from a 20 x 40 picture.
    const QString thumb = MakeThumbnail(path, folder.file(QStringLiteral("cache")));
    ASSERT_NE(thumb, path);
    const QImage small(thumb, "JPEG");
    EXPECT_EQ(small.size(), QSize(60, 120));
    EXPECT_GT(small.pixelColor(30, 10).red(), 200);
    EXPECT_GT(small.pixelColor(30, 110).blue(), 200);
}

TEST(Imaging, PictureFilterOffersOnlyWhatLoads)
{
    const QString filter = PictureFileFilter();
    for (const char* pattern : { "*.pcx", "*.tga", "*.jpg", "*.bmp", "*.png" })
        EXPECT_TRUE(filter.contains(QLatin1String(pattern))) << pattern;
    // Every format offered has a decoder here.
    const QStringList patterns = filter.section(QLatin1Char('|'), 1, 1).split(QLatin1Char(';'));
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QString& pattern : patterns) {
        const QByteArray ext = pattern.mid(2).toLatin1();
        EXPECT_TRUE(ext == "pcx" || formats.contains(ext)) << pattern.toStdString();
    }
}

TEST(PictureFileDialog, HeadlessAnswerAndFilter)
{
    KfFileDialog::setHeadless(true);
    KfFileDialog::setNextFileName(QStringLiteral("/pictures/logo.pcx"));
    EXPECT_EQ(
        ChoosePictureFile(nullptr, QStringLiteral("Select a logo")), QStringLiteral("/pictures/logo.pcx"));
    EXPECT_EQ(KfFileDialog::lastRequest().caption, QStringLiteral("Select a logo"));
    EXPECT_TRUE(KfFileDialog::lastRequest().filter.contains(QStringLiteral("*.pcx;*.tga;*.jpg")));
    // Nothing queued: cancelled.
    EXPECT_TRUE(ChoosePictureFile(nullptr, QStringLiteral("Select a logo")).isEmpty());
}

TEST(PcxReader, SurvivesDamagedFiles)
{
    // Random damage to valid files must give a picture or an error, never a
    // crash or a read outside the data (the sanitizer build checks that).
    QRandomGenerator random(20261218);
    for (const PcxCase& c : Cases()) {
        for (int round = 0; round < 300; ++round) {
            QByteArray data = c.data;
            const int nChanges = 1 + static_cast<int>(random.bounded(6));
            for (int i = 0; i < nChanges; ++i)
                data[static_cast<int>(random.bounded(static_cast<quint32>(data.size())))]
                    = static_cast<char>(random.bounded(256));
            if (random.bounded(4) == 0)
                data.truncate(static_cast<int>(random.bounded(static_cast<quint32>(data.size()))));
            CPcxReader reader;
            const bool bRead = reader.Read(data);
            EXPECT_EQ(bRead, !reader.image().isNull());
            EXPECT_EQ(bRead, !reader.hasError());
        }
    }
}

namespace {

// Restores the default memory budget when a test ends.
struct BudgetScope {
    explicit BudgetScope(qint64 bytes) { SetPictureMemoryBudget(bytes); }
    ~BudgetScope() { SetPictureMemoryBudget(0); }
};

TEST(PictureBudget, LargePicturesAreReadScaledDownOrRefusedWithAMessage)
{
    kftest::TempFolder folder;
    QImage big(3000, 2000, QImage::Format_RGB32);
    big.fill(QColor(200, 40, 40));
    const QString jpeg = folder.file(QStringLiteral("big.jpg"));
    const QString png = folder.file(QStringLiteral("big.png"));
    ASSERT_TRUE(big.save(jpeg, "JPEG"));
    ASSERT_TRUE(big.save(png, "PNG"));
    // The whole picture takes 24 MB decoded; the budget here is 4 MB.
    const BudgetScope budget(4 * 1024 * 1024);
    const QString cache = folder.file(QStringLiteral("cache"));

    struct Case {
        QString path;
        bool thumbnail; // a thumbnail can be made within the budget
    };
    for (const Case& c : { Case { jpeg, true }, Case { png, false } }) {
        SCOPED_TRACE(c.path.toStdString());
        // The whole picture does not fit: refused, and said why.
        EXPECT_TRUE(LoadPicture(c.path).isNull());
        EXPECT_TRUE(PictureLoadError().contains(QStringLiteral("too large")))
            << PictureLoadError().toStdString();
        EXPECT_TRUE(PictureLoadError().contains(QStringLiteral("3000 x 2000")));

        const QImage small = LoadPictureScaled(c.path, QSize(300, 300));
        const QString thumb = MakeThumbnail(c.path, cache);
        if (c.thumbnail) {
            EXPECT_EQ(small.size(), QSize(300, 200));
            EXPECT_TRUE(PictureLoadError().isEmpty());
            ASSERT_FALSE(thumb.isEmpty());
            EXPECT_EQ(QImage(thumb).size(), QSize(120, 80));
        } else {
            // Decoded whole before scaling: 24 MB would be needed.
            EXPECT_TRUE(small.isNull());
            EXPECT_TRUE(thumb.isEmpty());
            EXPECT_TRUE(PictureLoadError().contains(QStringLiteral("big.png")));
        }
    }
    // Within the default budget every one of them is read whole.
    SetPictureMemoryBudget(0);
    EXPECT_EQ(LoadPicture(png).size(), QSize(3000, 2000));
    EXPECT_TRUE(PictureLoadError().isEmpty());
}

TEST(PictureBudget, AHugePcxHeaderIsRefusedBeforeDecoding)
{
    kftest::TempFolder folder;
    const QString pcx = folder.file(QStringLiteral("huge.pcx"));
    QByteArray data = PcxHeader(16384, 16384, 8, 3, 16384);
    data.append(QByteArray(4096, '\xC1'));
    QFile f(pcx);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    EXPECT_TRUE(LoadPicture(pcx).isNull());
    EXPECT_TRUE(PictureLoadError().contains(QStringLiteral("16384 x 16384")));
    EXPECT_TRUE(LoadPictureScaled(pcx, QSize(120, 120)).isNull());
    EXPECT_TRUE(MakeThumbnail(pcx, folder.file(QStringLiteral("cache"))).isEmpty());
}

} // namespace
