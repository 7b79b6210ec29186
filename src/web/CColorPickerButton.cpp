/*
 * Draws a colour button and runs its popup, which is built once in the constructor and then only
 * shown and hidden. A click on the default entry, a swatch or the custom entry ends in Select,
 * which hides the popup, stores the colour and emits colorChanged if the colour differs. SetColor
 * and SetDefaultColor change the colour without a signal, so code can preset a button without
 * setting off its listeners. The custom chooser is one static object shared by all buttons.
 */
#include "web/CColorPickerButton.h"

#include "controls/KfMessageBox.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The swatches in popup order, dark shades first and light shades last.
constexpr COLORREF kPalette[] = {
    RGB(0x00, 0x00, 0x00),
    RGB(0x99, 0x33, 0x00),
    RGB(0x33, 0x33, 0x00),
    RGB(0x00, 0x33, 0x00),
    RGB(0x00, 0x33, 0x66),
    RGB(0x00, 0x00, 0x80),
    RGB(0x33, 0x33, 0x99),
    RGB(0x33, 0x33, 0x33),
    RGB(0x80, 0x00, 0x00),
    RGB(0xFF, 0x66, 0x00),
    RGB(0x80, 0x80, 0x00),
    RGB(0x00, 0x80, 0x00),
    RGB(0x00, 0x80, 0x80),
    RGB(0x00, 0x00, 0xFF),
    RGB(0x66, 0x66, 0x99),
    RGB(0x80, 0x80, 0x80),
    RGB(0xFF, 0x00, 0x00),
    RGB(0xFF, 0x99, 0x00),
    RGB(0x99, 0xCC, 0x00),
    RGB(0x33, 0x99, 0x66),
    RGB(0x33, 0xCC, 0xCC),
    RGB(0x33, 0x66, 0xFF),
    RGB(0x80, 0x00, 0x80),
    RGB(0x99, 0x99, 0x99),
    RGB(0xFF, 0x00, 0xFF),
    RGB(0xFF, 0xCC, 0x00),
    RGB(0xFF, 0xFF, 0x00),
    RGB(0x00, 0xFF, 0x00),
    RGB(0x00, 0xFF, 0xFF),
    RGB(0x00, 0xCC, 0xFF),
    RGB(0x99, 0x33, 0x66),
    RGB(0xC0, 0xC0, 0xC0),
    RGB(0xFF, 0x99, 0xCC),
    RGB(0xFF, 0xCC, 0x99),
    RGB(0xFF, 0xFF, 0x99),
    RGB(0xCC, 0xFF, 0xCC),
    RGB(0xCC, 0xFF, 0xFF),
    RGB(0x99, 0xCC, 0xFF),
    RGB(0xCC, 0x99, 0xFF),
    RGB(0xFF, 0xFF, 0xFF),
};
constexpr int kPaletteSize = static_cast<int>(std::size(kPalette));

// Returned by reference so that SetCustomChooser can move the old chooser out and a new one in; it
// starts empty, which ChooseCustom takes as "use the system dialog".
CColorPickerButton::CustomChooser& Chooser()
{
    static CColorPickerButton::CustomChooser chooser;
    return chooser;
}

QIcon Swatch(COLORREF color, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(ColorrefToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // A one-pixel outline covers one pixel more than the width and height given, so an 18 by 18
    // swatch draws 17 by 17 to keep its right and bottom edges inside the pixmap.
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

} // namespace

CColorPickerButton::CColorPickerButton(int nColors, int nRows, COLORREF initial, QSize swatch,
    QString defaultText, QString customText, QWidget* parent)
    : QToolButton(parent)
    , m_strDefault(std::move(defaultText))
    , m_strCustom(std::move(customText))
{
    // A request for 0 colours gives 1 and one for 100 gives 40, the palette's size. At least one
    // swatch also keeps the column count in BuildPopup above zero, and it is used there as a
    // divisor.
    const int count = std::clamp(nColors, 1, kPaletteSize);
    m_swatches.assign(kPalette, kPalette + count);
    // -1 stands for "the default colour" until one is set.
    m_bInitialIsDefault = initial == static_cast<COLORREF>(-1);
    // With -1 this is m_default's starting value 0, black, until SetDefaultColor supplies another.
    m_color = m_bInitialIsDefault ? m_default : initial;
    // Must come before UpdateIcon, which reads iconSize() back to draw a swatch twice as wide as
    // those in the popup.
    setIconSize(QSize(swatch.width() * 2, swatch.height()));
    BuildPopup(nRows, swatch);
    UpdateIcon();
    connect(this, &QToolButton::clicked, this, &CColorPickerButton::ShowPopup);
}

CColorPickerButton::~CColorPickerButton() = default;

// Hands back the chooser that was in force so that the caller can restore it later.
CColorPickerButton::CustomChooser CColorPickerButton::SetCustomChooser(CustomChooser chooser)
{
    CustomChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

QString CColorPickerButton::ColorName(COLORREF color)
{
    return ColorrefToQColor(color).name(QColor::HexRgb).toUpper();
}

void CColorPickerButton::BuildPopup(int nRows, QSize swatch)
{
    // As a Qt::Popup the frame is a window of its own that closes on a click outside it, yet it
    // stays a child that is deleted with the button.
    m_pPopup = new QFrame(this, Qt::Popup);
    m_pPopup->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(m_pPopup);
    auto* defaultButton = new QPushButton(m_strDefault, m_pPopup);
    defaultButton->setObjectName(QStringLiteral("default"));
    layout->addWidget(defaultButton);
    connect(defaultButton, &QPushButton::clicked, this, &CColorPickerButton::ChooseDefault);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const int rows = std::max(1, nRows);
    // Rounds up so that the swatches never need more than the given rows: 40 in 4 rows gives 43 /
    // 4 = 10 columns, and 10 in 4 rows gives 13 / 4 = 3, with one swatch in the last row.
    const int columns = (static_cast<int>(m_swatches.size()) + rows - 1) / rows;
    for (int i = 0; i < static_cast<int>(m_swatches.size()); ++i) {
        auto* button = new QToolButton(m_pPopup);
        button->setObjectName(QStringLiteral("swatch%1").arg(i));
        button->setAutoRaise(true);
        button->setIconSize(swatch);
        button->setIcon(Swatch(m_swatches[static_cast<std::size_t>(i)], swatch));
        button->setToolTip(ColorName(m_swatches[static_cast<std::size_t>(i)]));
        grid->addWidget(button, i / columns, i % columns);
        connect(button, &QToolButton::clicked, this, [this, i] { ChooseSwatch(i); });
    }
    layout->addLayout(grid);

    auto* customButton = new QPushButton(m_strCustom, m_pPopup);
    customButton->setObjectName(QStringLiteral("custom"));
    layout->addWidget(customButton);
    connect(customButton, &QPushButton::clicked, this, &CColorPickerButton::ChooseCustom);
}

// Clearing the flag ends the tie to the default: a later SetDefaultColor then changes only what
// the default entry chooses, not the colour shown.
void CColorPickerButton::SetColor(COLORREF color)
{
    m_bInitialIsDefault = false;
    m_color = color;
    UpdateIcon();
}

void CColorPickerButton::SetDefaultColor(COLORREF color)
{
    m_default = color;
    if (m_bInitialIsDefault) {
        m_color = color;
        UpdateIcon();
    }
}

void CColorPickerButton::UpdateIcon()
{
    setIcon(Swatch(m_color, iconSize()));
    setToolTip(ColorName(m_color));
}

void CColorPickerButton::Select(COLORREF color)
{
    m_pPopup->hide();
    // Compared before SetColor, which overwrites m_color.
    const bool changed = color != m_color;
    SetColor(color);
    if (changed)
        emit colorChanged(color);
}

void CColorPickerButton::ShowPopup()
{
    m_pPopup->adjustSize();
    // The button's lower left corner in screen coordinates, since the popup is a top-level window.
    m_pPopup->move(mapToGlobal(QPoint(0, height())));
    m_pPopup->show();
}

void CColorPickerButton::ChooseSwatch(int index)
{
    if (index >= 0 && index < static_cast<int>(m_swatches.size()))
        Select(m_swatches[static_cast<std::size_t>(index)]);
}

void CColorPickerButton::ChooseDefault()
{
    Select(m_default);
}

void CColorPickerButton::ChooseCustom()
{
    m_pPopup->hide();
    // Stays invalid when there is no chooser and the program runs headless, so the colour is kept
    // just as after a cancelled dialog.
    QColor chosen;
    if (Chooser())
        chosen = Chooser()(ColorrefToQColor(m_color), window());
    else if (!KfMessageBox::isHeadless())
        chosen = QColorDialog::getColor(ColorrefToQColor(m_color), window(), m_strCustom);
    if (chosen.isValid())
        Select(QColorToColorref(chosen));
}
