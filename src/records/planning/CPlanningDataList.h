#pragma once
// The list control of a planning list window: the rows of its list model,
// with a line under every row and no incremental search.  The list owns its
// model; Setup builds the model's table and the destructor removes it.

#include "controls/CDataList.h"
#include "records/CListTemp.h"

#include <functional>
#include <memory>
#include <vector>

class CPlanningDataList : public CDataList {
    Q_OBJECT
public:
    struct Column {
        QString title;
        int width; // average character widths, -1 the rest
        int align; // DL_LEFT, DL_CENTER, DL_RIGHT
        std::function<QString()> text; // of the model's current row
    };

    // tableName: the name the model is created under (empty: its fixed one).
    CPlanningDataList(std::unique_ptr<CListTemp> model, const QString& tableName);
    ~CPlanningDataList() override;

    void Setup() override;
    void GetCellText(QString& text, int column) override;

    CListTemp& model() const { return *m_pModel; }

    // Average character widths the column that takes the rest of the width
    // is given at least, so that its heading and texts are not cut to a few
    // letters when the fixed columns are wide.
    static constexpr int kMinRestChars = 25;
    bool isModelReady() const { return m_pModel->isReady(); }

protected:
    void SetColumns(std::vector<Column> columns) { m_columns = std::move(columns); }

private:
    std::unique_ptr<CListTemp> m_pModel;
    QString m_strTableName;
    std::vector<Column> m_columns;
};
