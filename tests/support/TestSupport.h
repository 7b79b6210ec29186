#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

namespace kftest {

// The folder of the test fixtures, as given by the build.
QString fixtureDir();

// A private temporary folder for one test; removed with the object.
class TempFolder {
public:
    TempFolder();
    // The folder's path, ending with '/'.
    QString path() const;
    std::string str() const { return path().toStdString(); }
    // Copies every file of a fixture subfolder (e.g. "foxpro") into this folder.
    bool copyFixture(const QString& subfolder) const;
    // The path of a file inside this folder.
    QString file(const QString& name) const { return path() + name; }

private:
    QTemporaryDir m_dir;
};

// Reads a whole file; empty when it cannot be read.
QByteArray readFile(const QString& path);

// Runs a command and returns its standard output; exit status in *status when given.
QByteArray runCommand(const QString& program, const QStringList& args, int* status = nullptr);

} // namespace kftest
