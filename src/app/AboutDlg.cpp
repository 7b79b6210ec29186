/*
 * Builds the About box in its constructor: a picture on the left, and on the right a column of
 * text lines above an OK button. DoModal then hands the finished dialog to the shared modal runner
 * and returns its result.
 */
#include "app/AboutDlg.h"

#include "controls/ModalRun.h"

#include "app/AppGlobals.h"
#include "app/WebService.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
{
    // Only the main window is blocked, so the help window stays usable.
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("About Kinfold"));
    setProperty("kfHelpTopic", 0x20000 + 100);
    auto* layout = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    const QPixmap pixmap(AppDataFile(QStringLiteral("welcome.png")));
    // The picture is fitted inside 120 by 150 with its proportions kept, so a 600 by 600 file is
    // shown as 120 by 120. If it cannot be loaded, the label stays empty and the dialog still
    // opens.
    if (!pixmap.isNull())
        picture->setPixmap(pixmap.scaled(120, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    layout->addWidget(picture);

    auto* texts = new QVBoxLayout();
    const QString lines[] = {
        QStringLiteral("<b>Kinfold</b> family reunion planner"),
        QStringLiteral("Version %1").arg(QStringLiteral(KINFOLD_VERSION)),
        QStringLiteral("Plan the whole reunion in one place: the family address book, committee, schedule, "
                       "budget, invitations, name tags and more."),
        QStringLiteral("On the web: %1").arg(webservice::PageUrl(QStringLiteral("/kinfold"))),
    };
    for (const QString& line : lines) {
        auto* label = new QLabel(line, this);
        label->setWordWrap(true);
        texts->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The stretch takes up spare height, which keeps the button at the bottom.
    texts->addStretch(1);
    texts->addWidget(buttons);
    layout->addLayout(texts);
    setMinimumWidth(420);
}

int CAboutDlg::DoModal()
{
    return RunModal(*this);
}
