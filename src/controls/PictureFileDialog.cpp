/*
 * Lets the user choose a picture file in a Qt file dialog that shows a preview beside the file
 * list. The dialog's currentChanged signal runs ShowPreview, which loads the picture only after
 * its measures could be read, and fills the label. A headless run builds no dialog and takes its
 * answer straight from KfFileDialog.
 */
#include "controls/PictureFileDialog.h"

#include "controls/KfFileDialog.h"
#include "platform/imaging/Imaging.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kPreviewSide = 160;

void ShowPreview(QLabel* preview, const QString& path)
{
    PICTUREINFO info;
    if (!GetPictureInfo(path, &info)) {
        preview->setPixmap(QPixmap());
        preview->setText(QStringLiteral("No preview"));
        return;
    }
    const QImage image = LoadPicture(path);
    if (image.isNull()) {
        preview->setPixmap(QPixmap());
        preview->setText(QStringLiteral("No preview"));
        return;
    }
    // KeepAspectRatio fits the picture into the square without distorting it: 800 x 400 becomes
    // 160 x 80.
    preview->setPixmap(QPixmap::fromImage(
        image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    preview->setToolTip(
        QStringLiteral("%1 x %2, %3 bits").arg(info.nWidth).arg(info.nHeight).arg(info.nBitsPerPixel));
}

} // namespace

QString ChoosePictureFile(QWidget* parent, const QString& title, const QString& initialFolder)
{
    if (KfFileDialog::isHeadless())
        return KfFileDialog::getOpenFileName(parent, title, initialFolder, PictureFileFilter());

    // A name typed in another case than the picture's own chooses it.
    KfOpenFileDialog dialog(parent, title, initialFolder);
    dialog.setNameFilter(KfFileDialog::convertFilter(PictureFileFilter()));
    // The preview needs Qt's own dialog, since a native one shows no widget added to its layout.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(Qt::WindowModal);
    auto* preview = new QLabel(QStringLiteral("No preview"), &dialog);
    preview->setFixedSize(kPreviewSide, kPreviewSide);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // The label takes a new column to the right of the existing ones and spans all their rows.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
        [preview](const QString& path) { ShowPreview(preview, path); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
