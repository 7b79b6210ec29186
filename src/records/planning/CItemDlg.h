#pragma once
// What the planning item dialogs share: the data exchange between members
// and controls, the dialog's own checks on OK, and the control kinds of the
// dialogs (edits with a maximum length, date edits with their calendar
// button, note editors).  They run through the common modal run
// (controls/ModalRun.h), whose test answers pass the same OK checks.
//
// A dialog is given its values in its members, copies them into its
// controls when it runs, and copies them back on OK when the controls hold
// acceptable values; a refused OK shows its message and keeps the dialog
// open.  Each run starts from the members, so a dialog run again shows what
// was entered the time before.

#include "controls/ModalRun.h"
#include "controls/ModalSeam.h"

#include <QDialog>
#include <QString>

class CWordProcEdit;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

class CItemDlg : public QDialog {
    Q_OBJECT
public:
    explicit CItemDlg(QWidget* parent, const QString& title, int nResourceId);

    // Puts the members into the controls; every run starts with it.  A
    // dialog that fills lists to choose from overrides it and calls it last,
    // once the lists hold what the members select.
    virtual void OnInitDialog() { ToControls(); }

    // The OK button's work: controls into members, then the dialog's own
    // checks.  False (message shown, focus on the field) keeps it open.
    bool Accept();

protected:
    virtual void ToControls() = 0;
    // Controls into members; false after the data exchange refused a value.
    virtual bool FromControls() = 0;
    // The dialog's own checks after the data exchange.
    virtual bool Validate() { return true; }

    // Controls, named after their control identifier.
    QLineEdit* AddEdit(int nId, const QString& label, int nMaxLength);
    QComboBox* AddCombo(int nId, const QString& label, int nMaxLength, bool bEditable, bool bSorted,
        const QStringList& items);
    // A date edit with its calendar button (nButtonId) beside it.
    QLineEdit* AddDateEdit(int nId, const QString& label, int nButtonId);
    CWordProcEdit* AddNote(int nId, const QString& label, int nMaxLength);
    // A row of the form given by the caller (label and widget); a label of
    // a tall field sits at its top.  The label's mnemonic moves the focus to
    // buddy, or to widget when none is given (a row of several controls
    // names the one its label belongs to).
    void AddRow(const QString& label, QWidget* widget, bool bTop = false, QWidget* buddy = nullptr);
    // A row whose left cell is a widget too (a button beside its caption).
    void AddRow(QWidget* left, QWidget* right);
    // The rows added between the two calls go into a group box with the
    // given title, itself a row of the form.
    void BeginGroup(const QString& title);
    void EndGroup();
    // Adds OK and Cancel under the form.
    void AddButtons();
    // Shows a message with OK and moves the focus to the field.
    void Refuse(const QString& text, QWidget* field);
    // Reads the money amount typed into the field into cents; refuses it
    // (and leaves cents as they were) when it is not an amount.
    bool TakeAmount(const QString& text, QWidget* field, long& cents);

private:
    QGridLayout* m_pForm = nullptr; // owned by the dialog
    int m_nRows = 0;
    // The form and its row count while a group box takes the rows.
    QGridLayout* m_pOuterForm = nullptr; // owned by the dialog
    int m_nOuterRows = 0;
};

// The seam of one dialog class.
template <class Dialog, class Base = CItemDlg> class CItemDlgT : public Base {
public:
    using Base::Base;
    using Seam = CModalSeam<Dialog>;
    int DoModal() { return InitAndRunModal(static_cast<Dialog&>(*this)); }
};
