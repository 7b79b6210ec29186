#pragma once
// The families of the address book (table F) in NAME order, one column
// "Surname, Given".  The list opens table F when it is made and closes it
// when it goes, so the table stays open, in NAME order, as long as its
// window exists; its owners position the table on the record the list
// reports.

#include "controls/CDataList.h"

class CFamilyDataList : public CDataList {
    Q_OBJECT
public:
    explicit CFamilyDataList(QWidget* parent = nullptr);
    ~CFamilyDataList() override;

    void Setup() override;
    void GetCellText(QString& text, int column) override;
    // A name typed as the list shows it, "Surname, Given", sought on NAME.
    QString SearchKey(const QString& typed) const override;

    // Closes table F while the list window stays (the list shows nothing);
    // OpenTable opens it again in NAME order on the first family.
    void CloseTable();
    void OpenTable();
};
