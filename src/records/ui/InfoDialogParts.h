#pragma once
// Controls the information dialogs share: entries named after their control
// identifiers, the Done box, plain and calendar buttons, and the picture
// choice into an entry.

#include <QString>

class COXBitmapButton;
class CWordProcEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace infodlg {

QString EditName(int id);
QLabel* Label(QWidget* parent, const QString& text, QWidget* buddy);
QLineEdit* Entry(QWidget* parent, int id, int maxLen);
CWordProcEdit* Note(QWidget* parent, int id, int maxLen);
QCheckBox* DoneBox(QWidget* parent, const char* text);
QPushButton* Button(QWidget* parent, const char* text);
COXBitmapButton* CalendarButton(QWidget* parent);
// The chosen picture file replaces the entry's text; a cancelled choice
// changes nothing.  A picture that is also printed (printedMax above 0) has
// a path of at most printedMax characters: a page carries no longer one.  A
// path the entry could not keep is refused with a message.
void ChoosePictureInto(QWidget* owner, QLineEdit* target, int printedMax = 0);
// Why the path cannot be used (empty when it can): a letter outside
// Windows-1252, more characters than the field holds, or more than a
// printed page carries.
QString PicturePathFault(const QString& path, int fieldMax, int printedMax = 0);
// The message that refuses a picture, naming its path and the fault.
void RefusePicture(QWidget* owner, const QString& path, const QString& fault);

} // namespace infodlg
