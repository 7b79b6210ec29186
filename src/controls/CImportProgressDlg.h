#pragma once
// Counter dialog of the GEDCOM import: individuals, families and sources read
// so far. Up from construction to Close (or destruction); blocks input to its
// parent window; Escape and the close box do nothing.

#include <QDialog>
#include <QString>

class QLabel;

class CImportProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit CImportProgressDlg(QWidget* parent = nullptr);
    ~CImportProgressDlg() override;
    CImportProgressDlg(const CImportProgressDlg&) = delete;
    CImportProgressDlg& operator=(const CImportProgressDlg&) = delete;

    void SetIndividuals(long count);
    void SetFamilies(long count);
    // Re-enables the parent and removes the window. Safe to call twice.
    void Close();

    bool isOpen() const { return m_bOpen; }
    QString individualsShown() const;
    QString familiesShown() const;
    QString sourcesShown() const;

public slots:
    void reject() override; // Escape does nothing

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowNow(QLabel* counter);

    QLabel* m_stIndividuals = nullptr; // owned by the dialog
    QLabel* m_stFamilies = nullptr;
    QLabel* m_stSources = nullptr;
    bool m_bOpen = false;
};
