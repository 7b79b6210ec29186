#pragma once
// The shared road of the planning list windows: a modal window over a list
// of one kind of record, with buttons to add, edit, delete and print, a
// Close button and a "D&one" box that mirrors the checklist step.
//
// The window owns its list (and the list its model).  Add, Edit and Delete
// run the same steps for every window; a window supplies its item dialog,
// how the dialog's values are read from and written to the source record,
// its delete question and its report section.  No reunion table is open
// while an item dialog runs.

#include "controls/ModalSeam.h"
#include "records/planning/CPlanningDataList.h"

#include <QDialog>

#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;
class CIdTable;

class CPlanningListDlg : public QDialog {
    Q_OBJECT
public:
    // 0 at construction; the checklist presets it and stores it afterwards.
    int m_bDone = 0;

    // Builds the list (and its model) once, then runs the window.  Close
    // takes the Done box; Escape and the close box leave m_bDone as it was.
    int DoModal();
    // The window's initialisation; DoModal runs it when it has not run.
    void OnInitDialog();

    virtual void OnAdd();
    void OnEdit();
    void OnDelete();
    // The settings section of the report behind the Print button.
    const QString& ReportSection() const { return m_strReportSection; }
    void OnPrint();
    void OnListDblClk() { OnEdit(); }
    // Close: takes the Done box and ends the window.
    void OnOK();

    CPlanningDataList& list() const { return *m_pList; }
    QPushButton* button(int nId) const;
    QCheckBox* doneBox() const { return m_pDone; }

    using Seam = CModalSeam<CPlanningListDlg>;

protected:
    struct ButtonText {
        int nId;
        QString caption; // text, line break, tooltip
    };

    CPlanningListDlg(QWidget* parent, const QString& title, int nResourceId,
        std::unique_ptr<CPlanningDataList> list, std::vector<ButtonText> buttons, int nDeleteId, int nPrintId,
        QString reportSection);

    // Before the item dialog of a new record (the task windows pick the
    // person); false ends Add.
    virtual bool PrepareAdd() { return true; }
    // A fresh item dialog with its defaults; pSource is the record to edit
    // (current), nullptr when adding.
    virtual void NewItem(const CIdTable* pSource) = 0;
    // The source record (current) into the item dialog.
    virtual void LoadItem(CIdTable& source) = 0;
    // Runs the item dialog with the window's checks; false when cancelled.
    virtual bool RunItem(bool bAdding) = 0;
    // The item dialog's values into the current source record; bAdding also
    // writes the record kind.
    virtual void StoreItem(CIdTable& source, bool bAdding) = 0;
    // While the record to delete is current and before it is marked deleted.
    virtual void DeletingRecord(CIdTable& /*source*/) { }
    virtual QString DeleteQuestion() const = 0;

    // Runs an item dialog again and again while check() finds a fault and
    // says which (message box with OK); false when the dialog is cancelled.
    static bool RunChecked(const std::function<int()>& run, const std::function<QString()>& check);

    ListSourceKind sourceKind() const { return m_pList->model().spec().source; }
    void EnableEditing(bool bEnable);

private:
    // Gives the list the focus; the highlighted row's record number, 0 or
    // less when the list is not ready or nothing is highlighted.
    long FocusSelectedRow();
    // The record number in the source table behind the list's row (the model
    // stands on that row afterwards); 0 when the model cannot go to it.
    long SourceRecOfRow(long row);

    CPlanningDataList* m_pList; // a child of the window, owned by it
    QCheckBox* m_pDone = nullptr; // owned by the window
    std::map<int, QPushButton*> m_buttons; // owned by the window
    int m_nDeleteId;
    int m_nPrintId;
    QString m_strReportSection;
    bool m_bInitialised = false;
};
