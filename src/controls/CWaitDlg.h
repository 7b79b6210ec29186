#pragma once
// "Please Wait..." dialog of every report build: "Generating Printout", a
// status line that the builder changes with each step, and a Cancel button.
//
// Up from construction to Close (or destruction, so every way out of the work
// ends it), with the wait cursor shown and input to the parent window blocked.
// Step processes pending events so the dialog repaints and Cancel works while
// the caller computes.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class CWaitDlg : public QDialog {
    Q_OBJECT
public:
    explicit CWaitDlg(QWidget* parent = nullptr);
    ~CWaitDlg() override;
    CWaitDlg(const CWaitDlg&) = delete;
    CWaitDlg& operator=(const CWaitDlg&) = delete;

    // Shows status when it changed, processes pending events, reports a
    // cancellation once with "Operation cancelled." and returns TRUE (true)
    // once the user has cancelled.
    bool Step(const QString& status);
    // Ends the wait cursor, re-enables the parent and removes the window.
    // Safe to call twice.
    void Close();

    bool isCancelled() const { return m_bCancelled != 0; }
    bool isOpen() const { return m_bOpen; }
    QString status() const { return m_strStatus; }
    QString statusShown() const; // the text of the status line
    QString titleShown() const; // the text of the title line

public slots:
    // Cancel button, Escape and the close box: records the cancellation; the
    // dialog stays until its user closes it.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_strStatus;
    int m_bCancelled = 0;
    int m_bReported = 0;
    QLabel* m_stTitle = nullptr; // owned by the dialog
    QLabel* m_stStatus = nullptr;
    QPushButton* m_btnCancel = nullptr;
    bool m_bOpen = false;
    bool m_bWaitCursor = false;
};
