#pragma once
// "Family Member": one person's names, sex, relationship, birthday (with a
// calendar button) and note.

#include "controls/ModalSeam.h"
#include "records/FamilyRecords.h"
#include "records/ui/CKfDialog.h"

class COXBitmapButton;
class CWordProcEdit;
class QComboBox;
class QLineEdit;

class CFamilyMemberDlg : public CKfDialog {
    Q_OBJECT
public:
    explicit CFamilyMemberDlg(QWidget* parent = nullptr);

    QString m_strFirstNames; // at most 65
    QString m_strLastName; // at most 40
    int m_nSex = -1; // "", "Male", "Female"; -1 nothing selected
    int m_nRelationship = -1; // "", "Father", "Mother", "Child"; -1 nothing selected
    QString m_strBirthday; // at most 20
    QString m_strNote; // at most 2000

    // The members as a person's values, and back.
    CPersonFields Fields() const;
    void SetFields(const CPersonFields& fields);

    // Drops the calendar under the birthday and writes the chosen day.
    void OnCalendar();

    // The message that refuses a birthday that does not read as a date.
    static constexpr char kInvalidBirthday[] = "Please enter a valid birthday";

    QLineEdit* firstNamesEdit() const { return m_pFirst; }
    QLineEdit* lastNameEdit() const { return m_pLast; }
    QComboBox* sexCombo() const { return m_pSex; }
    QComboBox* relationshipCombo() const { return m_pRelationship; }
    QLineEdit* birthdayEdit() const { return m_pBirthday; }
    CWordProcEdit* noteEdit() const { return m_pNote; }
    COXBitmapButton* calendarButton() const { return m_pCalendar; }

    int DoModal() { return InitAndRunModal(*this); }
    using Seam = CModalSeam<CFamilyMemberDlg>;

protected:
    // Refuses a birthday that does not read as a date; the dialog stays open.
    bool OnOK() override;

private:
    QLineEdit* m_pFirst = nullptr; // owned by the dialog
    QLineEdit* m_pLast = nullptr;
    QComboBox* m_pSex = nullptr;
    QComboBox* m_pRelationship = nullptr;
    QLineEdit* m_pBirthday = nullptr;
    COXBitmapButton* m_pCalendar = nullptr;
    CWordProcEdit* m_pNote = nullptr;
};
