/*
 * Lists a zip archive through libzip and copies single entries out of it. Open reads the directory
 * once into m_entries and keeps the handle in m_zip; a caller then passes one of those entries to
 * an ExtractTo, whose path form creates the file and leaves the copying to the device form. An
 * entry must come from the archive now open, since its index is used as it stands. Failures return
 * false with a text in m_error.
 */
#include "platform/zip/CZipReader.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <sys/stat.h>

void CZipReader::ZipCloser::operator()(struct zip* archive) const
{
    zip_discard(archive);
}

CZipReader::CZipReader() = default;
CZipReader::~CZipReader() = default;

void CZipReader::Close()
{
    m_zip.reset();
    m_entries.clear();
}

bool CZipReader::Open(const QString& zipPath)
{
    // Closing first means a failed Open leaves no archive and an empty list, not those of the
    // archive before.
    Close();
    m_error.clear();
    // Only a regular file is read: opening a named pipe or a device would
    // wait for a writer, or read without end.
    if (!QFileInfo(zipPath).isFile()) {
        m_error = QStringLiteral("%1 is not a regular file.").arg(zipPath);
        return false;
    }
    int openError = 0;
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &openError);
    if (archive == nullptr) {
        // When zip_open fails there is no handle to ask, so the text is built from the error code;
        // init and fini stay paired.
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        m_error = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    m_zip.reset(archive);

    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        // Entries without a readable name are left out, so a position in m_entries can differ from
        // info.index, the number libzip needs.
        if (zip_stat_index(archive, index, 0, &st) != 0 || (st.valid & ZIP_STAT_NAME) == 0)
            continue;
        ZipEntryInfo info;
        info.index = index;
        info.name = QString::fromUtf8(zip_get_name(archive, index, ZIP_FL_ENC_GUESS));
        // An unknown size counts as 0, so ExtractTo refuses such an entry as soon as it yields a
        // byte.
        info.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        info.isDirectory = info.name.endsWith(QLatin1Char('/'));
        info.isEncrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) == 0
            && opsys == ZIP_OPSYS_UNIX) {
            // The upper 16 bits hold the Unix mode: 0xA1FF0000 gives 0xA1FF, octal 120777, a
            // symbolic link.
            const auto mode = static_cast<mode_t>(attributes >> 16);
            info.isLink = S_ISLNK(mode);
            info.isDirectory = info.isDirectory || S_ISDIR(mode);
        }
        m_entries.push_back(info);
    }
    return true;
}

bool CZipReader::ExtractTo(const ZipEntryInfo& entry, const QString& destPath)
{
    QFile out(destPath);
    // NewOnly fails on an existing file, and this return comes before the remove below, so that
    // file is left alone.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_error = out.errorString();
        return false;
    }
    if (ExtractTo(entry, out))
        return true;
    out.close();
    out.remove();
    return false;
}

bool CZipReader::ExtractTo(const ZipEntryInfo& entry, QFileDevice& out)
{
    m_error.clear();
    if (!m_zip) {
        m_error = QStringLiteral("No archive open");
        return false;
    }
    if (entry.isDirectory || entry.isLink || entry.isEncrypted) {
        m_error = QStringLiteral("Entry is not a plain file");
        return false;
    }

    struct FileCloser {
        void operator()(zip_file_t* f) const { zip_fclose(f); }
    };
    std::unique_ptr<zip_file_t, FileCloser> in(zip_fopen_index(m_zip.get(), entry.index, 0));
    if (!in) {
        m_error = QString::fromUtf8(zip_strerror(m_zip.get()));
        return false;
    }

    // libzip checks the CRC when the last byte has been read.
    std::vector<char> buffer(64 * 1024);
    std::uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0) {
            m_error = QString::fromUtf8(zip_file_strerror(in.get()));
            return false;
        }
        if (n == 0)
            break;
        total += static_cast<std::uint64_t>(n);
        // An entry never grows past the size its directory states, which is
        // what callers weigh before they extract it.
        if (total > entry.size) {
            m_error = QStringLiteral("Entry larger than its stated size");
            return false;
        }
        if (out.write(buffer.data(), n) != n) {
            m_error = out.errorString();
            return false;
        }
    }
    // The loop stops an entry that runs too long; this catches one that ended early, such as 900
    // bytes of a stated 1000.
    if (total != entry.size) {
        m_error = QStringLiteral("Entry size mismatch");
        return false;
    }
    // QFile buffers writes, so a full disk may show up only at this flush.
    if (!out.flush()) {
        m_error = out.errorString();
        return false;
    }
    return true;
}
