#pragma once
// A button that shows a colour and, when pressed, a popup of colour swatches
// with a "Default" entry above them and a "Custom..." entry below, which opens
// the system colour dialog.

#include "util/Colorref.h"

#include <QColor>
#include <QString>
#include <QToolButton>

#include <functional>
#include <vector>

class QFrame;

class CColorPickerButton : public QToolButton {
    Q_OBJECT
public:
    // The number of swatches, the rows they are laid out in, the initial
    // colour (-1: the default colour), the swatch size and the texts of the
    // two entries.
    CColorPickerButton(int nColors, int nRows, COLORREF initial, QSize swatch, QString defaultText,
        QString customText, QWidget* parent = nullptr);
    ~CColorPickerButton() override;

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color);
    COLORREF GetDefaultColor() const { return m_default; }
    void SetDefaultColor(COLORREF color);

    // The swatch colours, in popup order.
    const std::vector<COLORREF>& Swatches() const { return m_swatches; }

    // The popup and its entries, as a click would choose them.
    void ShowPopup();
    QFrame* Popup() const { return m_pPopup; }
    void ChooseSwatch(int index);
    void ChooseDefault();
    void ChooseCustom();

    // Replaces the system colour dialog (tests); it gets the current colour
    // and gives the chosen one, or an invalid colour when cancelled.
    using CustomChooser = std::function<QColor(const QColor& current, QWidget* parent)>;
    static CustomChooser SetCustomChooser(CustomChooser chooser);

    // The colour as CSS would give it to the page ("#RRGGBB").
    static QString ColorName(COLORREF color);

signals:
    void colorChanged(COLORREF color);

private:
    void BuildPopup(int nRows, QSize swatch);
    void UpdateIcon();
    void Select(COLORREF color);

    std::vector<COLORREF> m_swatches;
    COLORREF m_color = 0;
    COLORREF m_default = 0;
    bool m_bInitialIsDefault = false;
    QString m_strDefault;
    QString m_strCustom;
    QFrame* m_pPopup = nullptr; // owned by this button
};
