#pragma once
// "Box Style": the border of the name tags (none, single line, double line,
// indented corners; shadow; box and shadow colours), shown in a small
// preview as it is changed and stored in the user's profile on OK.

#include "controls/ModalSeam.h"
#include "util/BoxStyle.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>

class CBoxPreviewWnd;
class QAbstractButton;
class QCheckBox;
class QPushButton;
class QRadioButton;

class CBoxStyleDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 294;
    enum : int {
        IDC_STYLE_NONE = 1021,
        IDC_STYLE_SINGLE = 1022,
        IDC_STYLE_DOUBLE = 1023,
        IDC_STYLE_INDENTED = 1056,
        IDC_SHADOW = 1001,
        IDC_BOX_COLOR = 1005,
        IDC_SHADOW_COLOR = 1015,
        IDC_PREVIEW_FRAME = 1000,
    };

    explicit CBoxStyleDlg(QWidget* parent = nullptr);
    int DoModal();

    BOXSTYLE m_style;
    int m_nStyle = 0;
    int m_bShadow = 0;

    // Reads the profile into the controls and the preview.
    void OnInitDialog();
    void OnStyleChange();
    void OnBoxColor();
    void OnShadowColor();
    // Stores the style in the profile, then closes; a profile that cannot
    // be written is reported and the dialog stays open.
    void accept() override;

    QAbstractButton* control(int id) const;
    CBoxPreviewWnd* preview() const { return m_pPreview; }
    QPushButton* okButton() const { return m_pOk; }
    QPushButton* cancelButton() const { return m_pCancel; }

    // Test seam: answers the colour dialog (an invalid colour cancels).
    using ColorChooser = std::function<QColor(const QColor& current, QWidget* parent)>;
    static ColorChooser SetColorChooser(ColorChooser chooser);

    using Seam = CModalSeam<CBoxStyleDlg>;

private:
    void FromControls();
    void UpdatePreview();
    // The colour dialog on *colour; true when one was chosen.
    bool ChooseColor(COLORREF* colour);

    std::array<QRadioButton*, 4> m_pStyles {};
    QCheckBox* m_pShadow = nullptr;
    QPushButton* m_pBoxColor = nullptr;
    QPushButton* m_pShadowColor = nullptr;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
    CBoxPreviewWnd* m_pPreview = nullptr;
};
