#include "platform/zip/CZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace {

struct ArchiveDiscarder {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveDiscarder>;

ZipWriteStatus StatusOf(const zip_error_t* error)
{
    const int sys = zip_error_code_system(error);
    if (sys == ENOSPC || sys == EDQUOT)
        return ZipWriteStatus::DiskFull;
    return ZipWriteStatus::Error;
}

// The name of a backup's reserved temporary file: "." + the archive's name
// (ending in ".zip" in any case) + "." + six letters or digits.
bool IsReserveName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[zZ][iI][pP]\\.[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

} // namespace

void CZipWriter::RemoveDeadTemporaries(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!IsReserveName(name))
            continue;
        const QString path = dir.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A running backup holds the lock of its reserved name.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            for (const QString& other : names) {
                if (other.startsWith(name + QLatin1Char('.')))
                    QFile::remove(dir.filePath(other));
            }
            QFile::remove(path);
        }
        ::close(fd);
    }
}

void CZipWriter::AddFile(const QString& sourcePath, const QString& entryName)
{
    m_items.push_back({ sourcePath, entryName });
}

ZipWriteStatus CZipWriter::Write(const QString& zipPath)
{
    m_error.clear();
    if (m_items.empty()) {
        // libzip writes no file at all for an archive without entries.
        m_error = QStringLiteral("Nothing to archive");
        return ZipWriteStatus::Error;
    }
    const QFileInfo target(zipPath);

    // What backups killed before they finished left beside the target goes
    // first.
    RemoveDeadTemporaries(target.absolutePath());

    // Reserve a unique name beside the target and hold its lock while the
    // archive is written: libzip writes it as that name plus ".zip"
    // (through its own temporary file), and it is renamed over the target
    // only when complete.  The lock tells a later run that these files
    // belong to a backup still running.
    QTemporaryFile reserve(
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!reserve.open() || ::flock(reserve.handle(), LOCK_EX | LOCK_NB) != 0) {
        m_error = reserve.errorString();
        return ZipWriteStatus::Error;
    }
    const QString tempPath = reserve.fileName() + QStringLiteral(".zip");
    const auto removeTemp = [&tempPath] { QFile::remove(tempPath); };

    int openError = 0;
    ArchivePtr archive(
        zip_open(QFile::encodeName(tempPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        m_error = QString::fromUtf8(zip_error_strerror(&error));
        const ZipWriteStatus status = StatusOf(&error);
        zip_error_fini(&error);
        removeTemp();
        return status;
    }

    if (m_progress) {
        const auto report = [](zip_t*, double done, void* state) {
            (*static_cast<std::function<void(double)>*>(state))(done);
        };
        zip_register_progress_callback_with_state(archive.get(), 0.01, report, nullptr, &m_progress);
    }

    for (const Item& item : m_items) {
        const QByteArray source = QFile::encodeName(item.source);
        if (!QFileInfo(item.source).isFile()) {
            m_error = QStringLiteral("Missing file %1").arg(item.source);
            archive.reset();
            removeTemp();
            return ZipWriteStatus::Error;
        }
        zip_source_t* src = zip_source_file(archive.get(), source.constData(), 0, -1);
        if (src == nullptr) {
            m_error = QString::fromUtf8(zip_strerror(archive.get()));
            archive.reset();
            removeTemp();
            return ZipWriteStatus::Error;
        }
        const QByteArray name = item.entryName.toUtf8();
        const zip_int64_t index = zip_file_add(archive.get(), name.constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            m_error = QString::fromUtf8(zip_strerror(archive.get()));
            archive.reset();
            removeTemp();
            return ZipWriteStatus::Error;
        }
        zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }

    if (zip_close(archive.get()) != 0) {
        const ZipWriteStatus status = StatusOf(zip_get_error(archive.get()));
        m_error = QString::fromUtf8(zip_strerror(archive.get()));
        archive.reset();
        removeTemp();
        return status;
    }
    archive.release(); // zip_close freed it

    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(zipPath).constData()) != 0) {
        const int err = errno;
        m_error = QString::fromLocal8Bit(std::strerror(err));
        removeTemp();
        return (err == ENOSPC || err == EDQUOT) ? ZipWriteStatus::DiskFull : ZipWriteStatus::Error;
    }
    return ZipWriteStatus::Ok;
}
