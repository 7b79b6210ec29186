#pragma once
// One whole-file write: a device that collects the new contents of a file in
// a scratch file beside it (CScratchFile) and puts them in place only when
// every byte has reached the disk.
//
// Commit writes out what is still buffered, checks that no write failed,
// syncs the file and renames it onto the old one; the old file stays, byte
// for byte, when anything fails on the way (a full disk that refuses the last
// bytes included), and when the writer is dropped without Commit.

#include "platform/files/CScratchFile.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

class CWholeFileWriter : public QIODevice {
    Q_OBJECT
public:
    explicit CWholeFileWriter(const QString& path);
    // Abandons the write unless it was committed.
    ~CWholeFileWriter() override;
    CWholeFileWriter(const CWholeFileWriter&) = delete;
    CWholeFileWriter& operator=(const CWholeFileWriter&) = delete;

    // Creates the scratch file and opens the device for writing.  False
    // (errorString()) when the scratch file cannot be made.
    bool Open();
    // Puts the new contents in place; see above.  False (errorString())
    // when they could not be written whole; the old file is then unchanged.
    bool Commit();
    // Drops the new contents; the old file stays.
    void Abandon();
    // Marks the write as failed, so that Commit puts nothing in place (for
    // a writer that found its own contents incomplete).
    void SetFailed();

    // The path of the file being replaced, as given.
    const QString& fileName() const { return m_strPath; }
    // A write has failed since Open.
    bool Failed() const { return m_bFailed; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool writeOut();
    void failWith(int error);

    QString m_strPath;
    CScratchFile m_scratch;
    QByteArray m_buffer;
    bool m_bFailed = false;
};

// Writes bytes as the whole new contents of path (see CWholeFileWriter).
// False when they could not be written whole; the old file is then kept and
// *error (when given) says why.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
