/*
 * Lays out a small window-modal dialog in code and connects its three buttons. The caller sets
 * m_strMessage and m_szHomePath before DoModal, as OnInitDialog copies the message into the label
 * and OnPreview reads the path when clicked. Preview and upload help leave the dialog open; Close
 * accepts it.
 */
#include "web/CWebPageCreatedDlg.h"

#include "controls/KfMessageBox.h"
#include "controls/ModalRun.h"
#include "platform/desktop/ShellOpen.h"
#include "platform/help/HelpWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString NoBrowserMessage(const QString& address)
{
    return QStringLiteral(
               "No web browser is set up to show the page.  Open this address in your browser:\n\n")
        + address;
}

CWebPageCreatedDlg::CWebPageCreatedDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Web Page Created"));
    setWindowModality(Qt::WindowModal);
    setProperty("kfHelpTopic", kHelpTopic);
    auto* layout = new QVBoxLayout(this);
    m_pMessage = new QLabel(this);
    // The message holds a folder path, which Qt's automatic detection might otherwise take for
    // markup.
    m_pMessage->setTextFormat(Qt::PlainText);
    m_pMessage->setFrameShape(QFrame::Box);
    m_pMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_pMessage);
    m_pPreview = new QPushButton(QStringLiteral("&Preview web page in browser"), this);
    auto* upload = new QPushButton(QStringLiteral("&Uploading your web page to the internet"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    // Enter closes the dialog instead of starting a browser.
    close->setDefault(true);
    layout->addWidget(m_pPreview);
    layout->addWidget(upload);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
    connect(m_pPreview, &QPushButton::clicked, this, &CWebPageCreatedDlg::OnPreview);
    connect(upload, &QPushButton::clicked, this, &CWebPageCreatedDlg::OnUploadHelp);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

CWebPageCreatedDlg::~CWebPageCreatedDlg() = default;

void CWebPageCreatedDlg::OnInitDialog()
{
    m_pMessage->setText(m_strMessage);
}

int CWebPageCreatedDlg::DoModal()
{
    return InitAndRunModal(*this);
}

void CWebPageCreatedDlg::OnPreview()
{
    // The fully encoded form writes a space as %20, so the address can be pasted into a browser in
    // one piece.
    if (!ShellOpen(m_szHomePath))
        KfMessageBox::show(this, NoBrowserMessage(ShellOpenUrl(m_szHomePath).toString(QUrl::FullyEncoded)));
}

void CWebPageCreatedDlg::OnUploadHelp()
{
    CHelpWindow::ShowTopic(kHelpTopic);
}
