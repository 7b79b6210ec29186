#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

// The picture services the print engine, the dialogs and the web page
// generator rely on: size without decoding, load, scale, JPEG output,
// painting into a rectangle on any device and cached thumbnails.  Every
// operation reports failure by its result; callers skip a picture that fails.

struct PICTUREINFO {
    int nWidth = 0;
    int nHeight = 0;
    int nBitsPerPixel = 0;
};

// Makes the decoders available (PCX is our own reader, the rest come from Qt
// and its image-format plugins).  Called once at start-up; safe to repeat.
void LoadImagingLibraries();

// The picture formats offered when the user picks a picture file: only those
// that load here (CMP and PCD pictures have no decoder, so they are not offered).
QString PictureFileFilter();

// The path names a regular file (or a link to one).  A FIFO, device or
// folder is never opened as a picture: reading it could wait for ever.
bool IsPictureFile(const QString& path);

// Width, height and bits per pixel from the file's header, the size as the
// picture is shown (turned as its orientation tag says); false on failure,
// also when the path is not a regular file.
bool GetPictureInfo(const QString& path, PICTUREINFO* info);

// Decodes a picture file (a regular file only).  nBitsPerPixel 0 keeps the file's own depth, 24
// converts to 24-bit colour.  A null image on failure, also for a picture
// whose decoded pixels would not fit the memory budget (PictureLoadError
// then says so).
QImage LoadPicture(const QString& path, int nBitsPerPixel = 0);

// Decodes a picture no larger than maxSize (aspect kept; a smaller picture
// keeps its size), for thumbnails and previews.  Formats that can (JPEG)
// are scaled while decoding, so a huge picture never takes its full size in
// memory; one that would have to be decoded whole beyond the memory budget
// is refused (null image, PictureLoadError says why).
QImage LoadPictureScaled(const QString& path, const QSize& maxSize);

// Why the last LoadPicture or LoadPictureScaled of this thread gave a null
// image for a picture that exists ("too large"); empty otherwise.
QString PictureLoadError();

// The most bytes a decoded picture may take (256 MB); tests lower it.
qint64 PictureMemoryBudget();
void SetPictureMemoryBudget(qint64 bytes);

// The picture scaled to exactly the given size (smooth resampling).
QImage ResizePicture(const QImage& image, const QSize& size);

// The picture as JPEG file bytes (24-bit colour, Qt's quality 1..100).
bool EncodeJpeg(const QImage& image, int nQualityFactor, QByteArray* jpeg);

// Saves as 24-bit JPEG with the quality factor given (1 = smallest file,
// 100 = best).  False when the file could not be written.
bool SavePictureAsJpeg(const QString& path, const QImage& image, int nQualityFactor);

// Stretches the picture into the rectangle of the painter's device; false
// (and nothing painted) for a null picture or an empty rectangle.
bool PaintPicture(QPainter& painter, const QImage& image, const QRect& rcDest);

// The size of a thumbnail whose longer side is nSide: w = W x side / H and
// h = side, and when w > side, w = side and h = H x side / W.
QSize ThumbnailSize(int nWidth, int nHeight, int nSide = 120);

// The thumbnail file of a picture: a JPEG (quality 20) under cacheDir, keyed
// by the picture's path and modification time, made once and reused.  The
// picture is read scaled down (LoadPictureScaled).  The picture's own path
// when the thumbnail cannot be saved; empty when the picture cannot be read
// or is too large to read (PictureLoadError).
QString MakeThumbnail(const QString& path, const QString& cacheDir, int nSide = 120);

// The cache file MakeThumbnail uses for a picture (empty when the picture
// does not exist).
QString ThumbnailCachePath(const QString& path, const QString& cacheDir);
