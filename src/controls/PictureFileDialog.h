#pragma once

#include <QString>

class QWidget;

// Asks for a picture file with a preview of the picture under the cursor
// (PCX, TGA, JPEG, BMP, PNG: the formats that load here).
// The chosen path, or the empty text when cancelled.  In headless runs the
// answer comes from KfFileDialog's queue of file names.
QString ChoosePictureFile(QWidget* parent, const QString& title, const QString& initialFolder = QString());
