#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Reads ZSoft PCX pictures: 1-bit monochrome, 4-bit planar (EGA palette in the
// header), 8-bit with a 256-colour palette at the end of the file, and 24-bit
// (three 8-bit planes).  Every other layout, and any file that ends before its
// picture does, is refused with an error text.
class CPcxReader {
public:
    // Reads only the 128-byte header: size and bits per pixel.
    bool ReadInfo(const QByteArray& data);
    // Decodes the whole picture.
    bool Read(const QByteArray& data);
    bool ReadFile(const QString& path);

    QSize size() const { return m_size; }
    int bitsPerPixel() const { return m_nBitsPerPixel; }
    const QImage& image() const { return m_image; }

    bool hasError() const { return !m_strError.isEmpty(); }
    QString errorString() const { return m_strError; }

private:
    bool ParseHeader(const QByteArray& data);
    bool Fail(const QString& text);

    QSize m_size;
    int m_nBitsPerPixel = 0; // bits per pixel of the whole picture (1, 4, 8, 24)
    int m_nPlaneBits = 0; // bits per pixel of one plane
    int m_nPlanes = 0;
    int m_nBytesPerLine = 0; // bytes of one plane's scan line (even)
    QImage m_image;
    QString m_strError;
};
