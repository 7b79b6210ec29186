/*
 * Puts a test's raw bytes in a file, replacing earlier content.
 */
#include "GedcomTestSupport.h"

#include <QFile>

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
