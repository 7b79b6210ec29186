/*
 * Keeps a status window up while the caller computes on the same thread. The constructor sets the
 * wait cursor and shows the window, the caller calls Step between pieces of work, and Close or the
 * destructor undoes both. Cancelling just sets a flag, which Step turns into one message and a
 * true result; the caller has to stop its work itself.
 */
#include "controls/CWaitDlg.h"

#include "controls/DialogUnits.h"
#include "controls/KfMessageBox.h"
#include "platform/windowing/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kDialogWidth = 188; // dialog units
constexpr int kDialogHeight = 48;
} // namespace

CWaitDlg::CWaitDlg(QWidget* parent)
    : QDialog(parent ? parent : DialogOwner(),
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_bWaitCursor = true;

    setWindowTitle(QStringLiteral("Please Wait..."));
    const DialogUnits du(font());
    setFixedSize(du.size(kDialogWidth, kDialogHeight));

    m_stTitle = new QLabel(QStringLiteral("Generating Printout"), this);
    m_stTitle->setAlignment(Qt::AlignCenter);
    m_stTitle->setGeometry(du.rect(7, 4, kDialogWidth - 14, 9));

    m_stStatus = new QLabel(this);
    m_stStatus->setAlignment(Qt::AlignCenter);
    m_stStatus->setGeometry(du.rect(7, 15, kDialogWidth - 14, 9));

    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // (188 - 50) / 2 = 69 units on the left centre the 50 unit wide button.
    m_btnCancel->setGeometry(du.rect((kDialogWidth - 50) / 2, 28, 50, 14));
    m_btnCancel->setDefault(true);
    connect(m_btnCancel, &QPushButton::clicked, this, &CWaitDlg::reject);

    // Over the owner (without a parent: the window in front, else the main
    // window), whose input it blocks while the report is built.
    QWidget* owner = parentWidget();
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    if (owner)
        CentreOnOwner(this, owner);
    show();
    m_bOpen = true;
}

CWaitDlg::~CWaitDlg()
{
    Close();
}

bool CWaitDlg::Step(const QString& status)
{
    if (status != m_strStatus) {
        m_strStatus = status;
        m_stStatus->setText(status);
    }
    // A click on Cancel is delivered inside this call and reaches reject, so the flag is tested
    // after it.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (m_bCancelled && !m_bReported) {
        m_bReported = 1;
        KfMessageBox::show(
            this, QStringLiteral("Operation cancelled."), QString::fromLatin1(kProductCaption), MB_OK);
    }
    return m_bCancelled != 0;
}

void CWaitDlg::Close()
{
    // The cursor and the window have a flag each, so a second call, such as the one from the
    // destructor, undoes neither twice. Override cursors are stacked, and an extra restore would
    // take off another caller's.
    if (m_bWaitCursor) {
        QApplication::restoreOverrideCursor();
        m_bWaitCursor = false;
    }
    if (!m_bOpen)
        return;
    m_bOpen = false;
    hide();
}

QString CWaitDlg::statusShown() const
{
    return m_stStatus->text();
}

QString CWaitDlg::titleShown() const
{
    return m_stTitle->text();
}

void CWaitDlg::reject()
{
    // QDialog::reject is not called because it would hide the dialog.
    m_bCancelled = 1;
}

void CWaitDlg::closeEvent(QCloseEvent* event)
{
    // The close box cancels like the button; the dialog stays until Close.
    event->ignore();
    reject();
}
