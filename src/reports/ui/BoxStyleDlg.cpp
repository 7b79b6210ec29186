/*
 * Lets the user pick a border style, a shadow and two colours, with a live preview. OnInitDialog
 * loads the stored style into m_style and sets the controls from it. Each change then goes into
 * m_style first and from there to the preview, and accept writes m_style back to the profile.
 * Cancel saves nothing, so edits last only as long as the dialog's own copy.
 */
#include "reports/ui/BoxStyleDlg.h"

#include "controls/KfMessageBox.h"
#include "controls/ModalRun.h"
#include "reports/BoxStyleProfile.h"
#include "reports/ui/BoxPreviewWnd.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Held in a function so that it is created on first use; one chooser serves all instances of the
// dialog.
CBoxStyleDlg::ColorChooser& Chooser()
{
    static CBoxStyleDlg::ColorChooser chooser;
    return chooser;
}

} // namespace

CBoxStyleDlg::CBoxStyleDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Box Style"));
    setWindowModality(Qt::ApplicationModal);
    setProperty("kfHelpTopic", 0x20000 + IDD);

    auto* group = new QGroupBox(QStringLiteral("Box Style"), this);
    auto* radios = new QVBoxLayout(group);
    // The order is the stored style number: the loops here and in OnInitDialog and FromControls
    // use the index as nStyle, so "Double line" is 2. Moving a row would change the meaning of
    // saved styles, and control() relies on the same order.
    const struct {
        int id;
        const char* caption;
    } styles[] = {
        { IDC_STYLE_NONE, "&None" },
        { IDC_STYLE_SINGLE, "&Single line" },
        { IDC_STYLE_DOUBLE, "&Double line" },
        { IDC_STYLE_INDENTED, "&Indented corners" },
    };
    for (size_t i = 0; i < m_pStyles.size(); ++i) {
        m_pStyles[i] = new QRadioButton(QString::fromLatin1(styles[i].caption), group);
        m_pStyles[i]->setObjectName(QStringLiteral("IDC_%1").arg(styles[i].id));
        radios->addWidget(m_pStyles[i]);
        // clicked, unlike toggled, is not sent by setChecked, so filling the controls in
        // OnInitDialog does not run OnStyleChange halfway through.
        connect(m_pStyles[i], &QRadioButton::clicked, this, &CBoxStyleDlg::OnStyleChange);
    }
    m_pShadow = new QCheckBox(QStringLiteral("S&hadow"), this);
    m_pShadow->setObjectName(QStringLiteral("IDC_%1").arg(IDC_SHADOW));
    connect(m_pShadow, &QCheckBox::clicked, this, &CBoxStyleDlg::OnStyleChange);

    m_pPreview = new CBoxPreviewWnd(this);
    m_pPreview->setMinimumSize(140, 100);

    auto* left = new QVBoxLayout;
    left->addWidget(group);
    left->addWidget(m_pShadow);
    left->addWidget(m_pPreview, 1);

    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setDefault(true);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pBoxColor = new QPushButton(QStringLiteral("Bo&x Color"), this);
    m_pBoxColor->setObjectName(QStringLiteral("IDC_%1").arg(IDC_BOX_COLOR));
    m_pShadowColor = new QPushButton(QStringLiteral("Shado&w Color"), this);
    m_pShadowColor->setObjectName(QStringLiteral("IDC_%1").arg(IDC_SHADOW_COLOR));
    auto* right = new QVBoxLayout;
    right->addWidget(m_pOk);
    right->addWidget(m_pCancel);
    right->addSpacing(12);
    right->addWidget(m_pBoxColor);
    right->addWidget(m_pShadowColor);
    right->addStretch();
    connect(m_pOk, &QPushButton::clicked, this, &CBoxStyleDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pBoxColor, &QPushButton::clicked, this, &CBoxStyleDlg::OnBoxColor);
    connect(m_pShadowColor, &QPushButton::clicked, this, &CBoxStyleDlg::OnShadowColor);

    auto* box = new QHBoxLayout(this);
    box->addLayout(left, 1);
    box->addLayout(right);
}

int CBoxStyleDlg::DoModal()
{
    return InitAndRunModal(*this);
}

// Finds a control by its id; an id outside this list gives nullptr.
QAbstractButton* CBoxStyleDlg::control(int id) const
{
    switch (id) {
    case IDC_STYLE_NONE:
        return m_pStyles[0];
    case IDC_STYLE_SINGLE:
        return m_pStyles[1];
    case IDC_STYLE_DOUBLE:
        return m_pStyles[2];
    case IDC_STYLE_INDENTED:
        return m_pStyles[3];
    case IDC_SHADOW:
        return m_pShadow;
    case IDC_BOX_COLOR:
        return m_pBoxColor;
    case IDC_SHADOW_COLOR:
        return m_pShadowColor;
    default:
        return nullptr;
    }
}

// Hands back the chooser that was set before, so that a caller can restore it. An empty chooser
// brings back the normal colour dialog.
CBoxStyleDlg::ColorChooser CBoxStyleDlg::SetColorChooser(ColorChooser chooser)
{
    ColorChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

void CBoxStyleDlg::OnInitDialog()
{
    LoadBoxStyle(&m_style);
    m_nStyle = m_style.nStyle;
    m_bShadow = m_style.bShadow ? 1 : 0;
    // A stored style outside the four shows no radio checked.
    for (QRadioButton* radio : m_pStyles)
        radio->setAutoExclusive(false);
    // An exclusive group does not let its checked radio be unchecked directly, so exclusivity is
    // off during this loop and on again after it.
    for (size_t i = 0; i < m_pStyles.size(); ++i)
        m_pStyles[i]->setChecked(static_cast<int>(i) == m_nStyle);
    for (QRadioButton* radio : m_pStyles)
        radio->setAutoExclusive(true);
    m_pShadow->setChecked(m_bShadow != 0);
    UpdatePreview();
}

void CBoxStyleDlg::FromControls()
{
    // With no radio checked m_nStyle keeps its value, so a stored style of 7 survives until the
    // user picks one of the four.
    for (size_t i = 0; i < m_pStyles.size(); ++i)
        if (m_pStyles[i]->isChecked())
            m_nStyle = static_cast<int>(i);
    m_bShadow = m_pShadow->isChecked() ? 1 : 0;
}

void CBoxStyleDlg::UpdatePreview()
{
    // The preview gets a copy, so the dx and dy it sets while painting do not reach the style that
    // accept saves.
    m_pPreview->m_style = m_style;
    m_pPreview->update();
}

void CBoxStyleDlg::OnStyleChange()
{
    FromControls();
    m_style.nStyle = m_nStyle;
    m_style.bShadow = m_bShadow != 0;
    UpdatePreview();
}

bool CBoxStyleDlg::ChooseColor(COLORREF* colour)
{
    // Starts out invalid and stays so when the colour dialog is cancelled, or when running
    // headless without a chooser. The caller's colour is then left alone and false tells it to
    // skip the repaint.
    QColor chosen;
    if (Chooser())
        chosen = Chooser()(ColorrefToQColor(*colour), this);
    else if (!KfMessageBox::isHeadless())
        chosen = QColorDialog::getColor(ColorrefToQColor(*colour), this);
    if (!chosen.isValid())
        return false;
    *colour = QColorToColorref(chosen);
    return true;
}

void CBoxStyleDlg::OnBoxColor()
{
    // The box colour is the fill inside the border, not the colour of its lines.
    if (ChooseColor(&m_style.crFill))
        UpdatePreview();
}

void CBoxStyleDlg::OnShadowColor()
{
    if (ChooseColor(&m_style.crShadow))
        UpdatePreview();
}

void CBoxStyleDlg::accept()
{
    // Reads the controls once more, so that the saved style matches what they show even if a state
    // was set without a click.
    FromControls();
    m_style.nStyle = m_nStyle;
    m_style.bShadow = m_bShadow != 0;
    // When saving fails the dialog stays open with the choices intact, so the user can try again
    // or cancel.
    if (!SaveBoxStyle(m_style)) {
        KfMessageBox::show(
            this, QStringLiteral("The box style could not be saved in %1.").arg(BoxStyleProfilePath()));
        return;
    }
    QDialog::accept();
}
