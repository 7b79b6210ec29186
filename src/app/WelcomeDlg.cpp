/*
 * Builds the chooser's buttons from a table and reports the one pressed through m_nChoice. A click
 * stores its choice and then accepts the dialog, so callers read m_nChoice once DoModal has
 * returned. Test answers pushed beforehand set the same field without a click.
 */
#include "app/WelcomeDlg.h"

#include "app/AppGlobals.h"
#include "controls/KfMessageBox.h"
#include "controls/ModalRun.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CWelcomeDlg::CWelcomeDlg(QWidget* parent)
    : QDialog(parent)
{
    // Only the main window is blocked, so the help window stays usable.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Welcome to Kinfold"));
    // A caption but no system menu and no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setProperty("kfHelpTopic", 0x20000 + 184);

    auto* layout = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setFixedSize(200, 250);
    const QPixmap pixmap(AppDataFile(QStringLiteral("welcome.png")));
    // Without the picture the label stays empty but keeps its fixed size, so the buttons do not
    // move.
    if (!pixmap.isNull())
        picture->setPixmap(pixmap.scaled(200, 250, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(picture);

    auto* buttons = new QVBoxLayout();
    const struct {
        const char* text;
        Choice choice;
        const char* name;
    } entries[] = {
        { "&Create a new reunion file", Create, "IDC_CREATE" },
        { "&Open an existing reunion file", Open, "IDC_OPEN" },
        { "&Restore a backed up reunion file", Restore, "IDC_RESTORE" },
        { "&Help", Help, "IDC_HELP" },
        { "E&xit from Kinfold", Exit, "IDC_EXIT" },
    };
    for (const auto& entry : entries) {
        auto* button = new QPushButton(QString::fromLatin1(entry.text), this);
        button->setObjectName(QString::fromLatin1(entry.name));
        // No OK button: Enter presses the button that has the focus.
        button->setAutoDefault(true);
        button->setMinimumWidth(230);
        // Copied for the lambda, because the entries array is gone when the constructor returns.
        const int nChoice = entry.choice;
        connect(button, &QPushButton::clicked, this, [this, nChoice] { Choose(nChoice); });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

void CWelcomeDlg::Choose(int nChoice)
{
    m_nChoice = nChoice;
    // Ends through the normal OK handling once the click is done.
    QTimer::singleShot(0, this, &QDialog::accept);
}

void CWelcomeDlg::PushChoice(int nChoice)
{
    Seam::Push([nChoice](CWelcomeDlg& dlg) {
        // No button is clicked in this case, so the choice is written straight into the dialog;
        // None is answered as Rejected, like Escape.
        dlg.m_nChoice = nChoice;
        return nChoice == None ? QDialog::Rejected : QDialog::Accepted;
    });
}

int CWelcomeDlg::DoModal()
{
    // A queued answer takes precedence over this default. The path returns before RunModal, so it
    // raises the shown count itself.
    if (KfMessageBox::isHeadless() && !Seam::Pending()) {
        ++Seam::Shown();
        m_nChoice = Exit;
        return QDialog::Accepted;
    }
    return RunModal(*this);
}
