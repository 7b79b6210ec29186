#pragma once
// The import log: a UTF-8 text file beside the reunion file, one for each
// import (the importer chooses a name that no earlier log holds).  The
// first write that fails is remembered and every later write is passed
// over, so the importer can stop with one message.

#include <QFile>
#include <QString>

class CGedcomLog {
public:
    CGedcomLog() = default;
    ~CGedcomLog() { Close(); }
    CGedcomLog(const CGedcomLog&) = delete;
    CGedcomLog& operator=(const CGedcomLog&) = delete;

    // Creates (or empties) the file; false when it cannot be written.
    bool Open(const QString& path);
    void Write(const QString& text);
    // Writes what is buffered and closes the file; false when any write failed.
    bool Close();

    bool ok() const { return !m_bFailed; }
    const QString& path() const { return m_path; }

private:
    bool FlushBuffer();

    QFile m_file;
    QString m_path;
    QByteArray m_buffer;
    bool m_bFailed = false;
};
