#pragma once
// The people of the address book (table P) in NAME order, one column
// "Surname, Given".  The list opens table P when it is made and closes it
// when it goes.

#include "controls/CDataList.h"

class CPersonDataList : public CDataList {
    Q_OBJECT
public:
    explicit CPersonDataList(QWidget* parent = nullptr);
    ~CPersonDataList() override;

    void Setup() override;
    void GetCellText(QString& text, int column) override;
    // A name typed as the list shows it, "Surname, Given", sought on NAME.
    QString SearchKey(const QString& typed) const override;
};
