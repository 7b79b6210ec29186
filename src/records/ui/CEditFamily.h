#pragma once
// "Family Information": the sheet in which one family is edited.  Its first
// page holds the family's name and address and the list of its members,
// whose buttons write table P at once; its second page holds the note.  The
// family's own values are taken from the pages only when the sheet closes
// with OK; the caller writes them.

#include "controls/DataExchange.h"
#include "controls/ModalSeam.h"
#include "records/FamilyRecords.h"

#include <QDialog>
#include <QWidget>

class CFamilyDataList;
class QFontMetrics;
class CWordProcEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// The given names of a member line, whole words dropped from the end until
// they fit three quarters of the list's width (the birthday's tab stop).
QString FitMemberName(const QFontMetrics& metrics, const QString& given, int listWidth);

class CEditFamily1 : public QWidget {
    Q_OBJECT
public:
    explicit CEditFamily1(QWidget* parent = nullptr);

    // The family being edited: its identifier, its record in table F and
    // the families list that keeps F open (closed around Move person).
    long m_nFamilyId = 0;
    long m_nFamilyRecNo = 0;
    CFamilyDataList* m_pFamilies = nullptr;

    // The family's values; the note belongs to the second page.
    CFamilyFields m_fields;

    QListWidget* m_MemberList = nullptr; // owned by the page

    void OnInitDialog();
    void FillMembers();
    void OnAddPerson();
    void OnEditPerson();
    void OnDeletePerson();
    void OnMovePerson();

    // Controls to and from m_fields.
    void LoadControls();
    void SaveControls();

    QLineEdit* edit(int id) const; // 1002 first names ... 1006 website
    QPushButton* addButton() const { return m_pAdd; }
    QPushButton* editButton() const { return m_pEdit; }
    QPushButton* deleteButton() const { return m_pDelete; }
    QPushButton* moveButton() const { return m_pMove; }

private:
    // The record of table P on the selected line; 0 when none.
    long SelectedPerson() const;

    CDataExchange m_ddx;
    QPushButton* m_pAdd = nullptr; // owned by the page
    QPushButton* m_pEdit = nullptr;
    QPushButton* m_pDelete = nullptr;
    QPushButton* m_pMove = nullptr;
};

class CEditFamily2 : public QWidget {
    Q_OBJECT
public:
    explicit CEditFamily2(QWidget* parent = nullptr);
    QString m_strNote; // at most 2000
    CWordProcEdit* noteEdit() const { return m_pNote; }
    void LoadControls();
    void SaveControls();

private:
    CDataExchange m_ddx;
    CWordProcEdit* m_pNote = nullptr; // owned by the page
};

class CEditFamily : public QDialog {
    Q_OBJECT
public:
    explicit CEditFamily(QWidget* parent = nullptr);
    ~CEditFamily() override;

    CEditFamily1 m_Page1;
    CEditFamily2 m_Page2;

    QTabWidget* tabs() const { return m_pTabs; }
    QPushButton* okButton() const { return m_pOk; }
    QPushButton* cancelButton() const { return m_pCancel; }

    // The family's values as the pages hold them (after OK).
    CFamilyFields Fields() const;

    // Both pages' controls from the family's values.
    void OnInitDialog();
    int DoModal();
    void accept() override;
    using Seam = CModalSeam<CEditFamily>;

private:
    QTabWidget* m_pTabs = nullptr; // owned by the sheet
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    int m_nLastPage = 0;
};
