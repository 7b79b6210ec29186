#pragma once
// The modeless "Printing..." dialog: the document, the printer and its port,
// the page being printed, and Cancel, which the print loop reads between
// pages.

#include <QDialog>

class QLabel;

class CPrintingDlg : public QDialog {
    Q_OBJECT
public:
    CPrintingDlg(QWidget* parent, const QString& document, const QString& device, const QString& port);

    void SetStatus(const QString& text);
    QString Status() const;
    void OnCancel() { m_bCancel = true; }
    // Enables the parent again and closes the dialog.
    void Close();

    bool m_bCancel = false;

protected:
    void reject() override { OnCancel(); }

private:
    QLabel* m_pStatus = nullptr;
};
