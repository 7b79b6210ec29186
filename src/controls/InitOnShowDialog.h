#pragma once
// A dialog prepared at its first show instead of before its run: its list
// takes its rows from the size the layout gives it, which it has only once
// shown.  The modal run (ModalRun.h) leaves such a dialog's OnInitDialog to
// the show; a dialog shown without a modal run is prepared the same way.

#include <QDialog>

class CInitOnShowDialog : public QDialog {
    Q_OBJECT
public:
    // Puts the dialog's members into its controls; the first show calls it.
    virtual void OnInitDialog() = 0;

protected:
    using QDialog::QDialog;
    void showEvent(QShowEvent* event) override;

private:
    bool m_bInitialised = false;
};
