#pragma once
// A reunion file with families, the user's and the program's data folders,
// the private temporary folder and a printer of fixed metrics for each
// report test; the reports' and the print document's questions answered by
// the test.

#include "PeopleTestSupport.h"
#include "PrintTestSupport.h"

#include "platform/desktop/PrivateTempFolder.h"
#include "print/PageRecords.h"
#include "print/PrintDoc.h"
#include "print/PrintServices.h"
#include "reports/ReportServices.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A wait dialog that answers Cancel from the given step on (0: never) and
// keeps what it was shown.
class CScriptedWait : public CReportWait {
public:
    CScriptedWait(int cancelAt, QStringList* steps, bool* closed)
        : m_nCancelAt(cancelAt)
        , m_pSteps(steps)
        , m_pClosed(closed)
    {
    }
    bool Step(const QString& status) override
    {
        m_pSteps->append(status);
        return m_nCancelAt > 0 && m_pSteps->size() >= m_nCancelAt;
    }
    void Close() override { *m_pClosed = true; }

private:
    int m_nCancelAt;
    QStringList* m_pSteps;
    bool* m_pClosed;
};

class ReportTest : public PeopleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The user's copy of the report settings file.
    QString SettingsPath() const { return m_user.file(QStringLiteral("DEDODAV.INI")); }
    void WriteSettings(const QByteArray& text) const;
    QByteArray SettingsBytes() const;

    // A document on the test printer: 600 dpi, letter, a quarter inch
    // unprintable at each edge.
    std::unique_ptr<CPrintDoc> Doc();
    // Answers the selection with the families given marked (true), or
    // Cancel (nullopt).
    void AnswerSelection(std::optional<std::vector<long>> marked);
    // The text of each TEXT record of a page, in order, and the same as
    // "x:text".
    static QStringList Texts(const QString& page);
    static QStringList Placed(const QString& page);
    QStringList MarkFiles() const;

    kftest::TempFolder m_user;
    kftest::TempFolder m_program;
    std::optional<PrivateTempFolder> m_temp { std::in_place };
    QStringList m_messages; // the reports' messages
    QStringList m_printMessages; // the print document's messages
    QStringList m_waitSteps;
    bool m_bWaitClosed = false;
    int m_nCancelAt = 0;
    QStringList m_prompts;
    QString m_saveAs; // the file dialog's answer ("" cancels)
    QStringList m_opened; // files the document asked to open

private:
    ReportServices m_previousReports;
    PrintServices m_previousPrint;
};
