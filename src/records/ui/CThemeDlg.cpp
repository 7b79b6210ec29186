/*
 * Lets the user choose a preset theme or type another, with details and a Done mark. Details and
 * Done are tied to their members through m_ddx, but the theme is carried by hand: OnInitDialog
 * puts m_record.m_strTheme into the combo box and OnOK reads it back. The record must therefore be
 * loaded before the dialog is shown. PresetFor decides whether a stored theme selects a list entry
 * or appears as free text.
 */
#include "records/ui/CThemeDlg.h"

#include "controls/CWordProcEdit.h"
#include "controls/Cp1252Validator.h"
#include "platform/help/HelpWindow.h"
#include "records/ui/InfoDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kThemeIdeasTopic = 0x20000 + 146;

} // namespace

using namespace infodlg;

QStringList CThemeDlg::Presets()
{
    QStringList presets = { QStringLiteral("Birthday"), QStringLiteral("Circus"),
        QStringLiteral("Family History"), QStringLiteral("Fiesta"), QStringLiteral("Hawaiin Luau"),
        QStringLiteral("Western"), QStringLiteral("Outer Space"), QStringLiteral("Safari"),
        QStringLiteral("Under the sea"), QStringLiteral("Wedding anniversary") };
    // The combo box is filled in this order, and OnInitDialog uses a position in this list as the
    // combo index, so both must keep the same order.
    presets.sort(Qt::CaseInsensitive);
    return presets;
}

int CThemeDlg::PresetFor(const QString& theme, const QStringList& presets)
{
    // Every string starts with the empty string, so without this test an empty theme would select
    // the first preset.
    if (theme.isEmpty())
        return -1;
    // The stored theme may be just the beginning of a preset: "fi" passes over "Family History" at
    // 2 and returns 3 for "Fiesta". With several matches the first in sorted order wins, so "we"
    // gives "Wedding anniversary", not "Western".
    for (int k = 0; k < presets.size(); ++k)
        if (presets[k].startsWith(theme, Qt::CaseInsensitive))
            return k;
    return -1;
}

CThemeDlg::CThemeDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Select a theme"), 146)
{
    // The theme is created first: it has the focus when the dialog opens.
    m_pTheme = new QComboBox(this);
    m_pTheme->setObjectName(QStringLiteral("IDC_THEME"));
    m_pTheme->setEditable(true);
    // A typed theme is kept as typed: no completion from the list.
    m_pTheme->setCompleter(nullptr);
    // Pressing Enter on a typed theme does not add it to the list, so the list keeps matching
    // Presets().
    m_pTheme->setInsertPolicy(QComboBox::NoInsert);
    m_pTheme->addItems(Presets());
    m_pTheme->lineEdit()->setMaxLength(100);
    m_pTheme->lineEdit()->setValidator(new Cp1252Validator(m_pTheme->lineEdit()));
    m_pDetails = Note(this, 1009, 2000);
    m_pDone = DoneBox(this, "Do&ne");
    m_ddx.Text(m_pDetails, &m_record.m_strDetails, 2000);
    m_ddx.Check(m_pDone, &m_bDone);

    QPushButton* ideas = Button(this, "&Ideas");
    connect(ideas, &QPushButton::clicked, this, &CThemeDlg::OnIdeas);
    auto* form = new QFormLayout;
    form->addRow(Label(this, QStringLiteral("&Theme"), m_pTheme), m_pTheme);
    form->addRow(Label(this, QStringLiteral("&Details"), m_pDetails), m_pDetails);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ideas);
    bottom->addWidget(m_pDone);
    bottom->addStretch();
    bottom->addWidget(NewButtons());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(bottom);
}

void CThemeDlg::OnInitDialog()
{
    CKfDialog::OnInitDialog();
    const int preset = PresetFor(m_record.m_strTheme, Presets());
    if (preset >= 0) {
        m_pTheme->setCurrentIndex(preset);
    } else {
        // Clearing the selection also clears the edit text, so the user's own theme has to be set
        // after it.
        m_pTheme->setCurrentIndex(-1);
        m_pTheme->setEditText(m_record.m_strTheme.left(100));
    }
}

bool CThemeDlg::OnOK()
{
    // The edit text is read rather than the index, which covers presets and typed themes alike.
    m_record.m_strTheme = m_pTheme->currentText().left(100);
    return true;
}

void CThemeDlg::OnIdeas()
{
    CHelpWindow::ShowTopic(kThemeIdeasTopic);
}
