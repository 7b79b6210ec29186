/*
 * Gives the planning tests a newly initialised engine, a blank header and empty message box
 * queues, then turns what a window shows into strings a test can compare. SetUp runs first; the
 * test then opens or creates a file, shows a window and reads its rows. TearDown fails the test if
 * the error handler collected a code that is still in m_errors.
 */
#include "PlanningUiTest.h"

#include "store/ReunionFile.h"
#include "store/ReunionHeader.h"
#include "store/StoreGlobals.h"

#include <QApplication>

void PlanningUiTest::SetUp()
{
    code4initUndo(g_code4);
    code4init(g_code4);
    m_errors.clear();
    // The handler captures this fixture object, so the SetUp of the next test has to install its
    // own.
    g_code4.errorHandler = [this](int code, long, const std::string&) { m_errors.push_back(code); };
    g_ReunionHeader = REUNIONHEADER {};
    KfMessageBox::setHeadless(true);
    KfMessageBox::clearAnswers();
    KfMessageBox::clearHistory();
}

void PlanningUiTest::TearDown()
{
    // An engine error no step of the test looked at means the step did not
    // do what the test believes it did.
    EXPECT_TRUE(m_errors.empty()) << m_errors.size() << " engine error(s) left unchecked, first "
                                  << (m_errors.empty() ? 0 : m_errors.front());
    KfMessageBox::clearAnswers();
    code4initUndo(g_code4);
}

// The window works on a copy, so edits never reach the fixture itself. A failed ASSERT returns
// from this helper only.
void PlanningUiTest::OpenFixture()
{
    ASSERT_TRUE(m_files.copyFixture(QStringLiteral("foxpro")));
    ASSERT_TRUE(OpenReunionFile(m_files.file(QStringLiteral("SMITH.kfx"))));
}

void PlanningUiTest::CreateEmpty()
{
    ASSERT_TRUE(CreateReunionFile(m_files.file(QStringLiteral("plan"))));
}

void PlanningUiTest::Show(CPlanningListDlg& window)
{
    window.OnInitDialog();
    window.resize(640, 480);
    window.show();
    QApplication::processEvents();
}

QStringList PlanningUiTest::Rows(const CDataList& list)
{
    QStringList rows;
    // Record number 0 marks a row without a record, which ends the loop.
    for (int row = 1; row <= list.rows() && list.recNoAt(row) != 0; ++row) {
        QStringList cells;
        for (int c = 1; c <= list.columns(); ++c)
            cells << list.cellText(row, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QString PlanningUiTest::Selected(const CDataList& list)
{
    if (list.isEmpty())
        return {};
    QStringList cells;
    for (int c = 1; c <= list.columns(); ++c)
        cells << list.cellText(list.currentRow(), c);
    return cells.join(QLatin1Char('|'));
}

// The first match wins, so a repeated name needs another column to tell its rows apart.
bool PlanningUiTest::SelectRow(CDataList& list, const QString& firstCell, int column)
{
    for (int row = 1; row <= list.rows() && list.recNoAt(row) != 0; ++row)
        if (list.cellText(row, column) == firstCell) {
            list.SelectRecord(list.recNoAt(row));
            return true;
        }
    return false;
}

QStringList PlanningUiTest::Boxes()
{
    QStringList texts;
    for (const KfMessageBox::Shown& s : KfMessageBox::history())
        texts << s.text;
    return texts;
}
