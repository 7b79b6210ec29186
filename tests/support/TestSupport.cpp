/*
 * Gives tests their fixture path, a temporary folder that fixtures can be copied into, and short
 * helpers for reading a file and running a program.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace kftest {

QString fixtureDir()
{
    return QStringLiteral(KINFOLD_FIXTURE_DIR);
}

TempFolder::TempFolder()
    : m_dir(QDir::tempPath() + QStringLiteral("/kftest-XXXXXX"))
{
}

QString TempFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

bool TempFolder::copyFixture(const QString& subfolder) const
{
    const QDir src(fixtureDir() + QLatin1Char('/') + subfolder);
    if (!src.exists())
        return false;
    // Only the files directly in the subfolder are listed; nested folders are not copied.
    for (const QString& name : src.entryList(QDir::Files)) {
        const QString target = path() + name;
        // QFile::copy refuses to overwrite, so an earlier copy has to go first.
        QFile::remove(target);
        if (!QFile::copy(src.filePath(name), target))
            return false;
        // The copy takes over the source's permissions; a read-only fixture would otherwise give a
        // test a file it cannot change.
        QFile::setPermissions(
            target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return true;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QByteArray runCommand(const QString& program, const QStringList& args, int* status)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    // A program that crashed has no meaningful exit code, so -1 stands for it.
    if (status)
        *status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

} // namespace kftest
