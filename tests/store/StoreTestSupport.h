#pragma once
// Shared set-up of the store tests: a fresh engine context with the
// program's options, no reunion file open, a scripted prompter and a
// private folder.

#include "ScriptedPrompter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The files of folder (names only, sorted), hidden ones included, so
    // that leftover temporary files show.
    static QStringList FilesIn(const QString& folder);
    // The bytes of every file in folder, by name.
    static QMap<QString, QByteArray> Snapshot(const QString& folder);

    kftest::TempFolder m_dir;
    ScriptedPrompter m_ui;
    QStringList m_engineErrors; // every error the engine reported
    bool m_engineErrorsExpected = false; // set by tests that provoke them
};

// One entry of an archive built by Python's zipfile (an independent writer).
struct PyZipEntry {
    QString name;
    QByteArray data;
    bool symlink = false; // stored with the attributes of a symbolic link (data = target)
    unsigned long long zeros = 0; // when not 0: the entry holds this many zero bytes instead of data
};

// Writes the archive with /usr/bin/python3; false when Python failed.
bool MakePythonZip(const QString& zipPath, const std::vector<PyZipEntry>& entries);
