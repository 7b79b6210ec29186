#pragma once
// "Replace": find and replacement texts and the three options. Built fresh
// for every command.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

class CReplaceDlg : public QDialog {
    Q_OBJECT
public:
    explicit CReplaceDlg(QWidget* parent = nullptr);

    int m_bMatchCase = 0;
    int m_bReplaceAll = 0;
    int m_bPrompt = 0;
    QString m_strFind;
    QString m_strReplace;

    void accept() override;

    QLineEdit* findEdit() const { return m_edFind; }
    QLineEdit* replaceEdit() const { return m_edReplace; }
    QCheckBox* matchCaseBox() const { return m_chkMatchCase; }
    QCheckBox* replaceAllBox() const { return m_chkReplaceAll; }
    QCheckBox* promptBox() const { return m_chkPrompt; }

private:
    QLineEdit* m_edFind = nullptr; // owned by the dialog
    QLineEdit* m_edReplace = nullptr;
    QCheckBox* m_chkMatchCase = nullptr;
    QCheckBox* m_chkReplaceAll = nullptr;
    QCheckBox* m_chkPrompt = nullptr;
};
