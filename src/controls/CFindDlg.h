#pragma once
// "Find": the text to find and whether case counts. Built fresh for every
// command, so it never shows the previous search.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

class CFindDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFindDlg(QWidget* parent = nullptr);

    int m_bMatchCase = 0;
    QString m_strFind;

    // Takes the values from the controls and closes with IDOK.
    void accept() override;

    QLineEdit* findEdit() const { return m_edFind; }
    QCheckBox* matchCaseBox() const { return m_chkMatchCase; }

private:
    QLineEdit* m_edFind = nullptr; // owned by the dialog
    QCheckBox* m_chkMatchCase = nullptr;
};
