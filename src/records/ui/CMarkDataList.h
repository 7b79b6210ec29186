#pragma once
// The selection lists: every family (table F) or every person (table P) in
// NAME order with a mark column "X" before the name.  Each list creates the
// empty mark table QLWMARK when it is made and closes it, with its own
// table, when it goes (the mark table's files stay for the report).

#include "controls/CDataList.h"
#include "records/CMarkTable.h"

class CFamilyTable;
class CPersonTable;

class CMarkDataList : public CDataList {
    Q_OBJECT
public:
    ~CMarkDataList() override;

    CMarkTable m_Marks;

    void GetCellText(QString& text, int column) override;
    // A name typed as the list shows it, "Surname, Given", sought on NAME.
    QString SearchKey(const QString& typed) const override;

    // The identifier of the current record of the listed table.
    virtual long CurrentId() const = 0;
    // The name of the current record, "Surname, Given".
    virtual QString CurrentName() const = 0;

    // Mark operations; each ends by rereading the visible marks.
    void MarkHighlighted(bool on);
    void ToggleHighlighted();
    void MarkAll(bool on);

protected:
    explicit CMarkDataList(QWidget* parent);
    // Opens the listed table in NAME order, creates the mark table, adds
    // the columns.
    void SetupMarks(Data4& table, bool forFamilies);
    // Goes to the highlighted record; false when the list is empty.
    bool GoHighlighted();

    Data4* m_pListed = nullptr;
};

class CMarkFamilyDataList : public CMarkDataList {
    Q_OBJECT
public:
    explicit CMarkFamilyDataList(QWidget* parent = nullptr);
    ~CMarkFamilyDataList() override;
    void Setup() override;
    long CurrentId() const override;
    QString CurrentName() const override;
};

class CMarkPersonDataList : public CMarkDataList {
    Q_OBJECT
public:
    explicit CMarkPersonDataList(QWidget* parent = nullptr);
    ~CMarkPersonDataList() override;
    void Setup() override;
    long CurrentId() const override;
    QString CurrentName() const override;

    // Marks or unmarks every member of the highlighted person's family.  A
    // person without a family (FAMILY_ID 0) is refused: the people without
    // a family are no family.
    bool MarkFamily(bool on);
};
