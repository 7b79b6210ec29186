/*
 * Builds the controls shared by the information dialogs and handles the choice of a picture file.
 * Entries and notes get an object name made from their number, which lets a dialog look them up
 * later. ChoosePictureInto asks for a file, has PicturePathFault test its path and then either
 * shows the refusal or fills the entry. The test stands apart from the file choice so that a
 * dialog can also apply it to a typed path.
 */
#include "records/ui/InfoDialogParts.h"

#include "controls/ButtonBitmaps.h"
#include "controls/COXBitmapButton.h"
#include "controls/CWordProcEdit.h"
#include "controls/DataExchange.h"
#include "controls/KfMessageBox.h"
#include "controls/PictureFileDialog.h"
#include "util/Cp1252.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace infodlg {

QLabel* Label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    // The buddy receives the focus when the user presses the label's & shortcut.
    label->setBuddy(buddy);
    return label;
}

QString EditName(int id)
{
    // For example, 1011 becomes "IDC_EDIT_1011".
    return QStringLiteral("IDC_EDIT_%1").arg(id);
}

QLineEdit* Entry(QWidget* parent, int id, int maxLen)
{
    // The temporary byte array lives until the call returns, so its pointer must not be kept
    // beyond that.
    return NewEntry(parent, maxLen, EditName(id).toLatin1().constData());
}

CWordProcEdit* Note(QWidget* parent, int id, int maxLen)
{
    return NewNoteEntry(parent, maxLen, EditName(id).toLatin1().constData());
}

QCheckBox* DoneBox(QWidget* parent, const char* text)
{
    auto* box = new QCheckBox(QString::fromLatin1(text), parent);
    box->setObjectName(QStringLiteral("IDC_DONE"));
    return box;
}

QPushButton* Button(QWidget* parent, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    // Otherwise Qt could make this button the dialog's default, and Enter would press it.
    button->setAutoDefault(false);
    return button;
}

COXBitmapButton* CalendarButton(QWidget* parent)
{
    // The text before the line break is the caption, empty here because the button shows a bitmap;
    // the text after it is the tooltip.
    auto* button = new COXBitmapButton(QStringLiteral("\nCalendar"), parent);
    button->LoadBitmap(IDB_CALENDAR);
    button->SetHorizontalAlignment(Qt::AlignHCenter);
    button->SetVerticalAlignment(Qt::AlignTop);
    button->SetToolTip(true);
    button->setAutoDefault(false);
    return button;
}

QString PicturePathFault(const QString& path, int fieldMax, int printedMax)
{
    // The record keeps the path as Windows-1252 text of limited length: a
    // path cut short or with a letter turned into '?' would name a file that
    // is not there.
    if (!IsCp1252(path))
        return QStringLiteral("Its name or folder holds characters that the reunion file cannot store.");
    if (path.size() > fieldMax)
        return QStringLiteral("Its path is longer than the %1 characters the reunion file can store.")
            .arg(fieldMax);
    // A printedMax of 0 skips this test. The limits are inclusive: with 255, a path of 255
    // characters passes and one of 256 does not.
    if (printedMax > 0 && path.size() > printedMax)
        return QStringLiteral(
            "Its path is longer than the %1 characters a picture on a printed page can have.")
            .arg(printedMax);
    return QString();
}

void RefusePicture(QWidget* owner, const QString& path, const QString& fault)
{
    KfMessageBox::show(owner,
        QStringLiteral("This picture cannot be used:\n\n") + path + QStringLiteral("\n\n") + fault
            + QStringLiteral("  Please rename the file or move it, or choose another picture."));
}

void ChoosePictureInto(QWidget* owner, QLineEdit* target, int printedMax)
{
    const QString chosen = ChoosePictureFile(owner, QStringLiteral("Select Image"));
    if (chosen.isEmpty())
        return;
    // A refused picture keeps the old path.
    const QString fault = PicturePathFault(chosen, target->maxLength(), printedMax);
    // Tested before setText, because QLineEdit would cut an overlong path to its maximum length
    // without a word.
    if (!fault.isEmpty()) {
        RefusePicture(owner, chosen, fault);
        return;
    }
    target->setText(chosen);
}

} // namespace infodlg
