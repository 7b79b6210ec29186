#include "platform/imaging/Imaging.h"

#include "platform/imaging/PcxReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

namespace {

// PCX files are recognised by their header whatever their name says.
bool LooksLikePcx(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head.size() == 4 && static_cast<unsigned char>(head[0]) == 0x0A && static_cast<unsigned char>(head[1]) <= 5
           && (head[2] == 0 || head[2] == 1);
}

bool IsPcx(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("pcx"), Qt::CaseInsensitive) == 0 || LooksLikePcx(path);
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

}  // namespace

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

bool GetPictureInfo(const QString& path, PICTUREINFO* info)
{
    if (!info || !QFileInfo::exists(path))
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
    QImage image;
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

bool SavePictureAsJpeg(const QString& path, const QImage& image, int nQualityFactor)
{
    if (image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(std::clamp(nQualityFactor, 1, 100));
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    const QImage image = LoadPicture(path, info.nBitsPerPixel);
    if (image.isNull())
        return QString();
    if (thumb.isEmpty() || !QDir().mkpath(cacheDir)
        || !SavePictureAsJpeg(thumb, ResizePicture(image, ThumbnailSize(info.nWidth, info.nHeight, nSide)), 20))
        return path;
    return thumb;
}
