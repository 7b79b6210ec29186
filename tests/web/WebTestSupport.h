#pragma once
// Shared set-up of the web page tests: the fixture reunion copied into a
// folder whose name has capitals and a blank, opened, with a set "today" and
// a user interface that records what the generator asks and shows.

#include "TestSupport.h"

#include "util/DateTime.h"
#include "web/WebPageSettings.h"
#include "web/WebPageUi.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <deque>
#include <string>

class CRecordingWebUi : public CWebPageUi {
public:
    bool AskYesNo(const QString& text) override;
    void ShowMessage(const QString& text) override;
    void ShowCreated(const QString& message, const QString& homePath) override;

    std::deque<bool> answers; // answers to the questions, in order; Yes when none is left
    QStringList questions;
    QStringList messages;
    QStringList createdMessages;
    QStringList createdPaths;
};

class WebReunionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The wizard's answers with everything included and the first page's
    // initial colours.
    static WEBPAGESETTINGS AllSections(const QString& projectName);
    // Stores an information record's text in the open reunion.
    static void PutInfo(const QString& key, const QString& text);
    // Writes a small picture file; format as QImageWriter names it.
    static void WritePicture(const QString& path, const char* format, bool transparent = false);

    kftest::TempFolder m_temp;
    QString m_reunionDir; // ends with "/"
    QStringList m_errors; // engine errors, code and text; a test that expects some clears them
    CRecordingWebUi m_ui;
    ScopedToday m_today { QDate(2027, 1, 15) };
};
