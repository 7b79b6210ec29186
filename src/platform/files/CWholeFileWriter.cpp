/*
 * Collects written bytes in memory, passes them to a scratch file and puts that file in place at
 * the end. Data runs from QIODevice::write through writeData and writeOut to diskroom::WriteAll.
 * Open must come first and Commit last. The first failure sets m_bFailed, which lasts until the
 * next Open and keeps Commit from installing anything.
 */
#include "platform/files/CWholeFileWriter.h"

#include "platform/files/DiskRoomSeam.h"

#include <cerrno>
#include <system_error>

namespace {

// Bytes collected before they are written to the scratch file.
constexpr qsizetype kBufferSize = 64 * 1024;

QString ErrorText(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

} // namespace

CWholeFileWriter::CWholeFileWriter(const QString& path)
    : m_strPath(path)
    , m_scratch(path)
{
}

CWholeFileWriter::~CWholeFileWriter()
{
    Abandon();
}

bool CWholeFileWriter::Open()
{
    Abandon();
    m_bFailed = false;
    if (!m_scratch.Create()) {
        failWith(m_scratch.Error());
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void CWholeFileWriter::failWith(int error)
{
    // A later failure leaves the first one's text alone, and an error of 0 is reported as EIO.
    if (!m_bFailed)
        setErrorString(ErrorText(error != 0 ? error : EIO));
    m_bFailed = true;
}

void CWholeFileWriter::SetFailed()
{
    failWith(EIO);
}

qint64 CWholeFileWriter::readData(char*, qint64)
{
    return -1;
}

qint64 CWholeFileWriter::writeData(const char* data, qint64 size)
{
    if (m_bFailed || m_scratch.Handle() < 0)
        return -1;
    m_buffer.append(data, static_cast<qsizetype>(size));
    // With 65,000 bytes held, a write of 1,000 makes 66,000, past the 65,536 limit, and all of it
    // goes out together.
    if (m_buffer.size() >= kBufferSize && !writeOut())
        return -1;
    return size;
}

bool CWholeFileWriter::writeOut()
{
    if (m_buffer.isEmpty())
        return !m_bFailed;
    const bool ok = diskroom::WriteAll(m_scratch.Handle(), m_buffer.constData(), m_buffer.size());
    // errno is read before clear(), which may release memory and change it.
    if (!ok)
        failWith(errno);
    m_buffer.clear();
    return ok && !m_bFailed;
}

bool CWholeFileWriter::Commit()
{
    if (!isOpen() || m_scratch.Handle() < 0) {
        failWith(EBADF);
        Abandon();
        return false;
    }
    const bool written = writeOut() && !m_bFailed;
    // Closes only the device; the descriptor stays open in m_scratch, where Install needs it for
    // the sync.
    QIODevice::close();
    if (!written) {
        m_scratch.Remove();
        return false;
    }
    if (!m_scratch.Install()) {
        failWith(m_scratch.Error());
        return false;
    }
    return true;
}

void CWholeFileWriter::Abandon()
{
    m_buffer.clear();
    if (isOpen())
        QIODevice::close();
    m_scratch.Remove();
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    CWholeFileWriter file(path);
    const bool ok = file.Open() && file.write(bytes) == bytes.size() && file.Commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}
