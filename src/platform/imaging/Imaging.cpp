#include "platform/imaging/Imaging.h"
#include "platform/files/CWholeFileWriter.h"

#include "platform/imaging/PcxReader.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace {

// PCX files are recognised by their header whatever their name says.
bool LooksLikePcx(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head.size() == 4 && static_cast<unsigned char>(head[0]) == 0x0A
        && static_cast<unsigned char>(head[1]) <= 5 && (head[2] == 0 || head[2] == 1);
}

bool IsPcx(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("pcx"), Qt::CaseInsensitive) == 0
        || LooksLikePcx(path);
}

// The pixel depth byte of a TGA header (24 when it cannot be read).
int TgaPixelDepth(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 24;
    const QByteArray head = file.read(18);
    return head.size() == 18 && head[16] != 0 ? static_cast<unsigned char>(head[16]) : 24;
}

constexpr qint64 kDefaultBudget = qint64(256) * 1024 * 1024;
qint64 g_budget = kDefaultBudget;
thread_local QString t_loadError;

// Bytes of the decoded pixels of a w x h picture (four per pixel).
qint64 DecodedBytes(const QSize& size)
{
    return qint64(std::max(0, size.width())) * qint64(std::max(0, size.height())) * 4;
}

bool FitsBudget(const QSize& size, const QString& path)
{
    if (DecodedBytes(size) <= g_budget)
        return true;
    t_loadError = QStringLiteral("The picture %1 is too large to be shown (%2 x %3 pixels).")
                      .arg(QFileInfo(path).fileName())
                      .arg(size.width())
                      .arg(size.height());
    return false;
}

// The size within maxSize with the aspect of size (never larger than size).
QSize FitWithin(const QSize& size, const QSize& maxSize)
{
    if (size.width() <= maxSize.width() && size.height() <= maxSize.height())
        return size;
    return size.scaled(maxSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace

QString PictureLoadError()
{
    return t_loadError;
}

qint64 PictureMemoryBudget()
{
    return g_budget;
}

void SetPictureMemoryBudget(qint64 bytes)
{
    g_budget = bytes > 0 ? bytes : kDefaultBudget;
}

QImage LoadPictureScaled(const QString& path, const QSize& maxSize)
{
    t_loadError.clear();
    if (maxSize.isEmpty())
        return QImage();
    PICTUREINFO info;
    if (!GetPictureInfo(path, &info))
        return QImage();
    const QSize full(info.nWidth, info.nHeight);
    const QSize wanted = FitWithin(full, maxSize);
    if (IsPcx(path)) {
        // Our reader decodes whole pictures.
        if (!FitsBudget(full, path))
            return QImage();
        CPcxReader reader;
        if (!reader.ReadFile(path))
            return QImage();
        return reader.image().scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The JPEG decoder scales while decoding and needs memory for the small
    // picture only; the others decode the whole picture first (some scale
    // it afterwards), so the whole picture must fit.
    const bool scalesWhileDecoding
        = reader.format() == "jpeg" && reader.supportsOption(QImageIOHandler::ScaledSize);
    // (It decodes at 1/1, 1/2, 1/4 or 1/8 and scales the rest: at most twice
    // the wanted size each way.)
    if (!FitsBudget(scalesWhileDecoding ? (wanted * 2).boundedTo(full) : full, path))
        return QImage();
    if (scalesWhileDecoding)
        reader.setScaledSize(wanted);
    QImage image = reader.read();
    if (image.isNull() || image.size() == wanted)
        return image;
    return image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void LoadImagingLibraries()
{
    // Qt loads its image-format plugins on first use; asking for the list
    // here makes that happen before the first window needs a picture.
    static const bool bLoaded = !QImageReader::supportedImageFormats().isEmpty();
    (void)bLoaded;
}

QString PictureFileFilter()
{
    return QStringLiteral("Image Files|*.pcx;*.tga;*.jpg;*.jpeg;*.bmp;*.png|");
}

bool IsPictureFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool GetPictureInfo(const QString& path, PICTUREINFO* info)
{
    if (!info || !IsPictureFile(path))
        return false;
    if (IsPcx(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        CPcxReader reader;
        if (!reader.ReadInfo(file.read(128)))
            return false;
        info->nWidth = reader.size().width();
        info->nHeight = reader.size().height();
        info->nBitsPerPixel = reader.bitsPerPixel();
        return true;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.isEmpty())
        return false;
    // The size as shown: LoadPicture turns a picture whose orientation tag
    // says it was taken sideways, so width and height change places too.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    info->nWidth = size.width();
    info->nHeight = size.height();
    // Qt decodes colour pictures without alpha into 32-bit pixels, and every
    // TGA picture with alpha; the depth of the file itself is wanted here.
    const QImage::Format format = reader.imageFormat();
    if (reader.format() == "tga")
        info->nBitsPerPixel = TgaPixelDepth(path);
    else if (format == QImage::Format_Invalid || format == QImage::Format_RGB32)
        info->nBitsPerPixel = 24;
    else
        info->nBitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    return true;
}

QImage LoadPicture(const QString& path, int nBitsPerPixel)
{
    t_loadError.clear();
    QImage image;
    if (!IsPictureFile(path))
        return image;
    if (PICTUREINFO info; GetPictureInfo(path, &info) && !FitsBudget(QSize(info.nWidth, info.nHeight), path))
        return image;
    if (IsPcx(path)) {
        CPcxReader reader;
        if (reader.ReadFile(path))
            image = reader.image();
    } else {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        image = reader.read();
    }
    if (!image.isNull() && nBitsPerPixel == 24)
        image = image.convertToFormat(QImage::Format_RGB888);
    return image;
}

QImage ResizePicture(const QImage& image, const QSize& size)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool EncodeJpeg(const QImage& image, int nQualityFactor, QByteArray* jpeg)
{
    if (image.isNull() || !jpeg)
        return false;
    QBuffer buffer(jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(std::clamp(nQualityFactor, 1, 100));
    return writer.write(image.convertToFormat(QImage::Format_RGB888));
}

bool SavePictureAsJpeg(const QString& path, const QImage& image, int nQualityFactor)
{
    if (image.isNull())
        return false;
    QByteArray jpeg;
    if (!EncodeJpeg(image, nQualityFactor, &jpeg))
        return false;
    // Written beside an older file of that name, which it replaces whole.
    return WriteWholeFile(path, jpeg);
}

bool PaintPicture(QPainter& painter, const QImage& image, const QRect& rcDest)
{
    if (image.isNull() || rcDest.isEmpty())
        return false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(rcDest, image);
    painter.restore();
    return true;
}

QSize ThumbnailSize(int nWidth, int nHeight, int nSide)
{
    if (nWidth <= 0 || nHeight <= 0)
        return QSize();
    int w = nWidth * nSide / nHeight;
    int h = nSide;
    if (w > nSide) {
        w = nSide;
        h = nHeight * nSide / nWidth;
    }
    return QSize(std::max(1, w), std::max(1, h));
}

QString ThumbnailCachePath(const QString& path, const QString& cacheDir)
{
    const QFileInfo info(path);
    if (!info.exists() || cacheDir.isEmpty())
        return QString();
    QByteArray key = info.absoluteFilePath().toUtf8();
    key += '\n';
    key += QByteArray::number(info.lastModified().toMSecsSinceEpoch());
    key += '\n';
    key += QByteArray::number(info.size());
    const QString name = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
    return QDir(cacheDir).filePath(name + QStringLiteral(".thu"));
}

QString MakeThumbnail(const QString& path, const QString& cacheDir, int nSide)
{
    PICTUREINFO info;
    if (!GetPictureInfo(path, &info))
        return QString();
    const QString thumb = ThumbnailCachePath(path, cacheDir);
    if (!thumb.isEmpty() && QFileInfo::exists(thumb))
        return thumb;
    const QSize size = ThumbnailSize(info.nWidth, info.nHeight, nSide);
    QImage image = LoadPictureScaled(path, size);
    if (image.isNull())
        return QString();
    if (info.nBitsPerPixel == 24)
        image = image.convertToFormat(QImage::Format_RGB888);
    if (thumb.isEmpty() || !QDir().mkpath(cacheDir)
        || !SavePictureAsJpeg(thumb, ResizePicture(image, size), 20))
        return path;
    return thumb;
}
