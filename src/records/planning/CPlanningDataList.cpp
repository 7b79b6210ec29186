/*
 * Connects a list control to the model it owns: Setup creates the model's table and lays out the
 * columns, and GetCellText then answers from the row the model stands on. The caller therefore has
 * to place the model before it asks for a cell.
 */
#include "records/planning/CPlanningDataList.h"

#include "records/ListTemps.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

CPlanningDataList::CPlanningDataList(std::unique_ptr<CListTemp> model, const QString& tableName)
    : m_pModel(std::move(model))
    , m_strTableName(tableName.isEmpty() ? QString::fromLatin1(kFixedTempName) : tableName)
{
}

CPlanningDataList::~CPlanningDataList()
{
    // The list stops reading the table before the model closes and removes it.
    m_pTable = nullptr;
    m_pModel->Close();
    m_pModel->RemoveFiles();
}

void CPlanningDataList::Setup()
{
    m_bRowLines = 1;
    m_nSearchCol = 0;
    m_pModel->Create(m_strTableName);
    m_pTable = m_pModel->isReady() ? &m_pModel->m_data : nullptr;
    UpdateBounds();
    int chars = 0;
    for (const Column& c : m_columns) {
        AddColumn(c.title, c.width, c.align);
        // Widths of 15, 15 and -1 count as 15 + 15 + 25 = 55 characters.
        chars += c.width == -1 ? kMinRestChars : c.width;
    }
    // The list is at least as wide as its columns need.
    const int width = chars * QFontMetrics(font()).averageCharWidth()
        + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    setMinimumWidth(std::max(minimumWidth(), width));
}

void CPlanningDataList::GetCellText(QString& text, int column)
{
    // Columns count from 1, so column 1 reads m_columns[0]; outside the range, or without a ready
    // model, text stays as it came.
    if (column >= 1 && column <= static_cast<int>(m_columns.size()) && m_pModel->isReady())
        text = m_columns[static_cast<std::size_t>(column - 1)].text();
}
