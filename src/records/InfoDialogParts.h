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
// changes nothing.
void ChoosePictureInto(QWidget* owner, QLineEdit* target);

} // namespace infodlg
