#pragma once
// "Web Page Created": names the folder the page was written to and offers to
// show the page in the user's browser.

#include "controls/ModalSeam.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class CWebPageCreatedDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 0x20000 + 328;

    explicit CWebPageCreatedDlg(QWidget* parent = nullptr);
    ~CWebPageCreatedDlg() override;

    int DoModal();
    void OnInitDialog();
    // Opens the home page in the user's browser; without one set up, says so
    // and gives the page's address.
    void OnPreview();
    void OnUploadHelp();

    QString m_szHomePath;
    QString m_strMessage;

    QLabel* MessageLabel() const { return m_pMessage; }
    QPushButton* PreviewButton() const { return m_pPreview; }

    using Seam = CModalSeam<CWebPageCreatedDlg>;

private:
    QLabel* m_pMessage = nullptr; // owned by the dialog
    QPushButton* m_pPreview = nullptr;
};

// The text shown when no browser accepts the page.
QString NoBrowserMessage(const QString& address);
