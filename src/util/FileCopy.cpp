#include "util/FileCopy.h"

#include "platform/files/CWholeFileWriter.h"
#include "util/ErrorReporter.h"
#include "util/WriteSeam.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

constexpr qint64 kBufferSize = 8000;

bool fail()
{
    ReportError(QString::fromLatin1(kFileCopyError));
    return false;
}

bool sameFile(const QString& a, const QString& b)
{
    std::error_code ec;
    const bool same = std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
        std::filesystem::path(QFile::encodeName(b).toStdString()), ec);
    return !ec && same;
}

} // namespace

bool FileCopy(const QString& dst, const QString& src)
{
    if (src.isEmpty() || dst.isEmpty() || !QFileInfo(src).isFile())
        return fail();
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
        return fail();
    if (sameFile(src, dst))
        return true;
    // The copy replaces the target by renaming; a target the user may not
    // write stays as it is, as when it is opened for writing in place.
    if (const QFileInfo target(dst); target.exists() && !target.isWritable())
        return fail();
    CWholeFileWriter out(dst);
    if (!out.Open())
        return fail();
    QByteArray buffer(kBufferSize, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), kBufferSize);
        if (got < 0)
            return fail(); // out abandons the copy
        if (got == 0)
            break;
        if (!writeseam::Write(out, buffer.constData(), got))
            return fail();
    }
    // Every byte on the disk, or the old file stays.
    if (!out.Commit())
        return fail();
    return true;
}
