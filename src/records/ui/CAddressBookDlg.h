#pragma once
// "Family Address Book": every family of the reunion on the left, the
// highlighted family's address, members and note on the right, and the
// buttons that add, edit, delete, find and import families.  Every change
// is written at once; Close (the dialog's OK) takes the Done box.

#include "controls/InitOnShowDialog.h"
#include "controls/ModalSeam.h"
#include "records/ui/CFamilyDataList.h"

#include <QString>

class COXBitmapButton;
class QCheckBox;
class QPlainTextEdit;

class CAddressBookDlg : public CInitOnShowDialog {
    Q_OBJECT
public:
    explicit CAddressBookDlg(QWidget* parent = nullptr);

    CFamilyDataList m_List;
    int m_bDone = 0;
    QString m_strAddress;
    QString m_strMembers;
    QString m_strNote;
    // The address-finder page Find online opens.
    QString m_strFindOnlineUrl;

    int DoModal();
    // Prepared at the first show, once the list has its size and so its
    // rows.
    void OnInitDialog() override;
    void ShowFamily();
    void OnAddFamily();
    void OnEditFamily();
    void OnDeleteFamily();
    void OnFind();
    void OnFindOnline();
    void OnImport();

    // Controls, for tests.
    COXBitmapButton* button(int id) const;
    QCheckBox* doneBox() const { return m_pDone; }
    QPlainTextEdit* pane(int id) const; // 1009 address, 1002 members, 1004 note

    void accept() override;
    using Seam = CModalSeam<CAddressBookDlg>;

private:
    void OnListNotify(int id, int code);
    static void ShowPane(QPlainTextEdit* pane, const QString& text);

    COXBitmapButton* m_btnAdd = nullptr; // owned by the dialog
    COXBitmapButton* m_btnEdit = nullptr;
    COXBitmapButton* m_btnDelete = nullptr;
    COXBitmapButton* m_btnFind = nullptr;
    COXBitmapButton* m_btnFindOnline = nullptr;
    COXBitmapButton* m_btnImport = nullptr;
    COXBitmapButton* m_btnClose = nullptr;
    QCheckBox* m_pDone = nullptr;
    QPlainTextEdit* m_pAddress = nullptr;
    QPlainTextEdit* m_pMembers = nullptr;
    QPlainTextEdit* m_pNote = nullptr;
};
