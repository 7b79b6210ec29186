#pragma once
// What the mailing-label and name-tag settings dialogs share: the filter
// (radios 1021/1022), the first label to print (row and column 1..99), the
// list of stock layouts from a catalogue, "&Font", OK and Cancel.  OK takes
// the layout of the selected row; a layout without rows or columns, or a
// first label beyond the sheet's rows or columns, keeps the dialog open.

#include "reports/LabelCatalogue.h"
#include "reports/LabelSettings.h"
#include "reports/ui/ReportSettingsDlg.h"

class QSpinBox;
class QTreeWidget;

class CLabelSettingsDlg : public CReportSettingsDlg {
    Q_OBJECT
public:
    using Settings = CLabelSettings;

    enum : int {
        IDC_FILTER_FIRST = 1021,
        IDC_FILTER_SECOND = 1022,
        IDC_START_ROW = 1000,
        IDC_START_ROW_SPIN = 1006,
        IDC_START_COL = 1009,
        IDC_START_COL_SPIN = 1002,
        IDC_LAYOUT_LIST = 1053,
    };

    // Said when the first label to print lies beyond the chosen sheet's rows
    // or columns (%1: how many the sheet has); the dialog stays open.
    static constexpr const char* kRowOffSheet
        = "The first label must be on the sheet. Please enter a row from 1 to %1.";
    static constexpr const char* kColumnOffSheet
        = "The first label must be on the sheet. Please enter a column from 1 to %1.";

    const CLabelSettings& values() const { return m_labels; }

    // Fills the layout list from the catalogue and selects the stored
    // layout (the first row when it is not there).
    void OnInitDialog() override;
    void accept() override;

    // The catalogue number of each row of the list, in the list's order.
    std::vector<int> RowIds() const;
    QTreeWidget* layoutList() const { return m_pList; }
    QSpinBox* startRow() const { return m_pRow; }
    QSpinBox* startCol() const { return m_pCol; }

protected:
    struct LabelSetup {
        QString title;
        int resourceId = 0;
        QString section;
        QString filterGroup;
        QString filterAll;
        QString filterSelected;
    };
    // The first label to print always starts at row 1, column 1 of the
    // values; the layout is taken afresh from the catalogue on OK.
    CLabelSettingsDlg(
        const LabelSetup& setup, CLabelCatalogue catalogue, CLabelSettings& values, QWidget* parent);

private:
    // The selected row's layout into the values (no row: number -1).
    void TakeLayout();

    CLabelSettings& m_labels;
    CLabelCatalogue m_catalogue;
    QSpinBox* m_pRow = nullptr;
    QSpinBox* m_pCol = nullptr;
    QTreeWidget* m_pList = nullptr;
};
