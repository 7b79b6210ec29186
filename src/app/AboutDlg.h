#pragma once

#include "controls/ModalSeam.h"

#include <QDialog>

// The product's name, version and the maker's notice.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    int DoModal();

    using Seam = CModalSeam<CAboutDlg>;
};
