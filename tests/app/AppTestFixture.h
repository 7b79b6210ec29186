#pragma once

#include "app/ReunionApp.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QUrl>

#include <memory>
#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Runs the application shell headless: message boxes and file dialogs answer
// from queues, the shell's dialogs from their seams, web pages are recorded,
// the user's data folder and the reunion files live in temporary folders.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Start-up with the given command line after the program name.
    bool Start(const QStringList& args = {}, bool bShow = true);
    QString Profile() const;
    QString LastOpen() const;
    void SetProfile(const QString& section, const QString& key, const QString& value);
    // Creates a reunion file through the store (it is left open).
    QString MakeReunion(const QString& name);
    // Forgets the open reunion file as a new run of the program would.
    static void ForgetOpenFile();
    // Texts of the message boxes shown since SetUp.
    QStringList BoxTexts() const;

    kftest::TempFolder m_user;
    kftest::TempFolder m_files;
    std::unique_ptr<CReunionApp> m_app;
    std::vector<QUrl> m_opened;
};
