#pragma once
// What the family and person pickers share: a list on the left, a read-only
// preview on the right, the Select (OK) and Close (Cancel) buttons below.
// Double-clicking a row selects it.

#include "controls/InitOnShowDialog.h"

#include <QString>

class CDataList;
class COXBitmapButton;
class QPlainTextEdit;

class CListPickerDlg : public CInitOnShowDialog {
    Q_OBJECT
public:
    QString m_strCaption;
    QString m_strInfo;

    // The record number of the row highlighted when Select was pressed
    // (0 before, or when the list was empty).
    long selectedRecNo() const { return m_nSelectedRecNo; }

    COXBitmapButton* selectButton() const { return m_pSelect; }
    COXBitmapButton* closeButton() const { return m_pClose; }
    QPlainTextEdit* preview() const { return m_pInfo; }

    // Prepared at the first show, once the list has its size and so its
    // rows.
    void OnInitDialog() override;
    // Refills the preview from the highlighted row.
    void ShowInfo();

protected:
    CListPickerDlg(
        QWidget* parent, const QString& title, const QString& selectCaption, const QString& closeCaption);
    // Puts the list into the window and connects its notifications; the
    // subclass calls it once its list exists.
    void AttachList(CDataList& list);
    // The preview of record recNo of the list's table.
    virtual QString InfoText(long recNo) = 0;

    void accept() override;

private:
    void OnListNotify(int id, int code);

    CDataList* m_pList = nullptr; // the subclass's member
    COXBitmapButton* m_pSelect = nullptr; // owned by the dialog
    COXBitmapButton* m_pClose = nullptr; // owned by the dialog
    QPlainTextEdit* m_pInfo = nullptr; // owned by the dialog
    long m_nSelectedRecNo = 0;
};
