/*
 * Gathers log text in memory and writes it in blocks of at least 64 KB, the rest on Close. One
 * failure flag links the steps: Open clears it, a failed step sets it, and Write then does nothing
 * until a later Open succeeds.
 */
#include "gedcom/GedcomLog.h"

namespace {
constexpr qsizetype kBufferSize = 64 * 1024;
}

bool CGedcomLog::Open(const QString& path)
{
    Close();
    m_path = path;
    m_bFailed = false;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_bFailed = true;
        return false;
    }
    return true;
}

void CGedcomLog::Write(const QString& text)
{
    if (m_bFailed || !m_file.isOpen())
        return;
    m_buffer += text.toUtf8();
    if (m_buffer.size() >= kBufferSize)
        FlushBuffer();
}

bool CGedcomLog::FlushBuffer()
{
    if (m_buffer.isEmpty())
        return true;
    if (m_file.write(m_buffer) != m_buffer.size())
        m_bFailed = true;
    // Emptied after a failure too, as the block is not tried again.
    m_buffer.clear();
    return !m_bFailed;
}

bool CGedcomLog::Close()
{
    if (m_file.isOpen()) {
        if (!m_bFailed)
            FlushBuffer();
        if (!m_file.flush())
            m_bFailed = true;
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            m_bFailed = true;
    }
    m_buffer.clear();
    return !m_bFailed;
}
