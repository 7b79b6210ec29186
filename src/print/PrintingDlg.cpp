/*
 * Builds the progress dialog as one centred column of labels above a Cancel button. Cancelling
 * only raises a flag and leaves the dialog up; the print loop has to read the flag, stop, and call
 * Close.
 */
#include "print/PrintingDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CPrintingDlg::CPrintingDlg(
    QWidget* parent, const QString& document, const QString& device, const QString& port)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Printing..."));
    // The preview is blocked while the loop runs; only Cancel is taken.
    setWindowModality(Qt::WindowModal);
    // The layout and widgets are children of the dialog, which deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Printing"), this), 0, Qt::AlignHCenter);
    auto* doc = new QLabel(document, this);
    // The object name lets this label be found with findChild, as no member points to it.
    doc->setObjectName(QStringLiteral("IDC_1045"));
    layout->addWidget(doc, 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("on the"), this), 0, Qt::AlignHCenter);
    auto* dev = new QLabel(device, this);
    dev->setObjectName(QStringLiteral("IDC_1046"));
    layout->addWidget(dev, 0, Qt::AlignHCenter);
    auto* portLabel = new QLabel(QStringLiteral("on ") + port, this);
    portLabel->setObjectName(QStringLiteral("IDC_1047"));
    layout->addWidget(portLabel, 0, Qt::AlignHCenter);
    m_pStatus = new QLabel(this);
    m_pStatus->setObjectName(QStringLiteral("IDC_1039"));
    layout->addWidget(m_pStatus, 0, Qt::AlignHCenter);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    connect(cancel, &QPushButton::clicked, this, &CPrintingDlg::OnCancel);
}

void CPrintingDlg::SetStatus(const QString& text)
{
    m_pStatus->setText(text);
}

QString CPrintingDlg::Status() const
{
    return m_pStatus->text();
}

void CPrintingDlg::Close()
{
    // QDialog's own close() would go through reject(), which here only sets the cancel flag and
    // leaves the dialog visible. Hiding it also ends the window-modal block on the parent.
    hide();
}
