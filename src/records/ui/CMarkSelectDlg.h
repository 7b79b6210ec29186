#pragma once
// The selection dialogs "Select Families" and "Select Individuals": the
// whole address book with a mark column, buttons in the groups "Mark" and
// "Unmark", a preview of the highlighted row, OK to continue and Cancel to
// stop.  Double-clicking a row marks or unmarks it.

#include "controls/InitOnShowDialog.h"
#include "controls/ModalSeam.h"
#include "records/ui/CMarkDataList.h"

#include <QString>

#include <map>

class COXBitmapButton;
class QPlainTextEdit;

class CMarkSelectDlg : public CInitOnShowDialog {
    Q_OBJECT
public:
    QString m_strCaption;
    QString m_strInfo;

    // A button by its control identifier (1005, 1016, ..., 1 OK, 2 Cancel).
    COXBitmapButton* button(int id) const;
    QPlainTextEdit* preview() const { return m_pInfo; }

    // Prepared at the first show, once the list has its size and so its
    // rows.
    void OnInitDialog() override;
    void ShowInfo();

protected:
    struct ButtonSpec {
        int id;
        const char* caption; // text, line break, tooltip
        int bitmap;
        bool mark; // in the group "Mark", else "Unmark"
    };
    CMarkSelectDlg(QWidget* parent, const QString& title);
    void Build(CMarkDataList& list, std::initializer_list<ButtonSpec> buttons);
    virtual QString InfoText() = 0;
    virtual void OnButton(int id);

    CMarkDataList* m_pList = nullptr; // the subclass's member

private:
    void OnListNotify(int id, int code);

    std::map<int, COXBitmapButton*> m_buttons; // owned by the dialog
    QPlainTextEdit* m_pInfo = nullptr; // owned by the dialog
};

class CSelectFamiliesDlg : public CMarkSelectDlg {
    Q_OBJECT
public:
    explicit CSelectFamiliesDlg(QWidget* parent = nullptr);
    CMarkFamilyDataList m_List;
    int DoModal();
    using Seam = CModalSeam<CSelectFamiliesDlg>;

protected:
    QString InfoText() override;
};

class CSelectIndividualsDlg : public CMarkSelectDlg {
    Q_OBJECT
public:
    explicit CSelectIndividualsDlg(QWidget* parent = nullptr);
    CMarkPersonDataList m_List;
    int DoModal();
    using Seam = CModalSeam<CSelectIndividualsDlg>;

protected:
    QString InfoText() override;
    void OnButton(int id) override;
};
