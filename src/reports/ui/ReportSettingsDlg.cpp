#include "reports/ui/ReportSettingsDlg.h"

#include "print/ChooseFontSpec.h"
#include "print/PageLayoutSheet.h"
#include "print/PrintDoc.h"
#include "reports/ReportSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace {

constexpr int kPrintIds[] = { CReportSettingsDlg::IDC_PRINT_SCREEN, CReportSettingsDlg::IDC_PRINT_RTF,
    CReportSettingsDlg::IDC_PRINT_TEXT, CReportSettingsDlg::IDC_PRINT_MAILMERGE };
constexpr const char* kPrintCaptions[] = { "Screen/&Printer", "&Word processing file (*.rtf)",
    "Ascii &text file (*.txt)", "&Mail Merge file (*.mmf)" };

// The widgets that take focus with Tab, in the order their layouts show
// them: each layout item in turn, the controls inside a group box (or any
// widget with a layout of its own) after the box itself.
void CollectTabStops(const QLayout& layout, std::vector<QWidget*>& stops)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (const QLayout* inner = item->layout()) {
            CollectTabStops(*inner, stops);
        } else if (QWidget* w = item->widget()) {
            if ((w->focusPolicy() & Qt::TabFocus) != 0)
                stops.push_back(w);
            if (const QLayout* own = w->layout())
                CollectTabStops(*own, stops);
        }
    }
}

} // namespace

CReportSettingsDlg::CReportSettingsDlg(const Setup& setup, CReportSettings& values, QWidget* parent)
    : QDialog(parent)
    , m_values(values)
    , m_strSection(setup.section)
{
    setWindowTitle(setup.title);
    setWindowModality(Qt::ApplicationModal);
    setProperty("kfHelpTopic", 0x20000 + setup.resourceId);

    auto* left = new QVBoxLayout;
    if (!setup.filterGroup.isEmpty()) {
        auto* group = new QGroupBox(setup.filterGroup, this);
        auto* box = new QVBoxLayout(group);
        QAbstractButton* all = Add(setup.filterAllId, new QRadioButton(setup.filterAll, group));
        QAbstractButton* selected
            = Add(setup.filterSelectedId, new QRadioButton(setup.filterSelected, group));
        box->addWidget(all);
        box->addWidget(selected);
        left->addWidget(group);
        // 0 all, 1 only the marked ones; any other value shows as all.
        m_ddx.Radio({ all, selected }, &m_values.m_nFilter);
    }
    m_pOwnArea = new QVBoxLayout;
    left->addLayout(m_pOwnArea);
    if (setup.printTargets > 0) {
        auto* group = new QGroupBox(QStringLiteral("Print to?"), this);
        auto* box = new QVBoxLayout(group);
        std::vector<QAbstractButton*> targets;
        for (int i = 0; i < setup.printTargets && i < 4; ++i) {
            targets.push_back(
                Add(kPrintIds[i], new QRadioButton(QString::fromLatin1(kPrintCaptions[i]), group)));
            box->addWidget(targets.back());
        }
        left->addWidget(group);
        // A target the dialog does not offer shows as the screen.
        m_ddx.Radio(std::move(targets), &m_values.m_nPrintTo);
    }
    left->addStretch();

    auto* right = new QVBoxLayout;
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setDefault(true);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    right->addWidget(m_pOk);
    right->addWidget(m_pCancel);
    right->addSpacing(12);
    auto* font = static_cast<QPushButton*>(Add(IDC_FONT, new QPushButton(QStringLiteral("&Font"), this)));
    right->addWidget(font);
    connect(font, &QPushButton::clicked, this, &CReportSettingsDlg::OnFont);
    if (setup.pageLayout) {
        auto* layout = static_cast<QPushButton*>(
            Add(IDC_PAGE_LAYOUT, new QPushButton(QStringLiteral("Page &layout"), this)));
        right->addWidget(layout);
        connect(layout, &QPushButton::clicked, this, &CReportSettingsDlg::OnPageLayout);
    }
    m_pButtonArea = new QVBoxLayout;
    right->addLayout(m_pButtonArea);
    right->addStretch();
    connect(m_pOk, &QPushButton::clicked, this, &CReportSettingsDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* box = new QHBoxLayout(this);
    box->addLayout(left, 1);
    box->addLayout(right);
}

QAbstractButton* CReportSettingsDlg::Add(int id, QAbstractButton* button)
{
    button->setObjectName(ControlName(id));
    m_controls[id] = button;
    return button;
}

QString CReportSettingsDlg::ControlName(int id)
{
    return QStringLiteral("IDC_%1").arg(id);
}

QCheckBox* CReportSettingsDlg::AddCheck(int id, const QString& caption)
{
    auto* box = new QCheckBox(caption, this);
    m_pOwnArea->addWidget(Add(id, box));
    return box;
}

void CReportSettingsDlg::InsertBelowFont(std::initializer_list<QPushButton*> buttons)
{
    QWidget* font = control(IDC_FONT);
    for (QBoxLayout* column : findChildren<QBoxLayout*>()) {
        int at = column->indexOf(font);
        if (at >= 0) {
            for (QPushButton* button : buttons)
                column->insertWidget(++at, button);
            return;
        }
    }
}

QAbstractButton* CReportSettingsDlg::control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CReportSettingsDlg::OnInitDialog()
{
    ToControls();
    ChainTabOrder();
}

void CReportSettingsDlg::ChainTabOrder()
{
    // A report's own controls are made after the shared ones, so without
    // this Tab would reach them only after the buttons.
    std::vector<QWidget*> stops;
    if (const QLayout* top = layout())
        CollectTabStops(*top, stops);
    // Qt will not move a widget to follow the last one of the chain; a
    // stand-in at the end, gone again once the chain is set, keeps every
    // stop off that place.
    QWidget end(this);
    end.setFocusPolicy(Qt::TabFocus);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void CReportSettingsDlg::accept()
{
    FromControls();
    if (m_commit && !m_commit())
        return;
    QDialog::accept();
}

void CReportSettingsDlg::OnFont()
{
    ChooseFont(m_values.m_font);
}

void CReportSettingsDlg::ChooseFont(FONTSPEC& font)
{
    FONTSPEC copy = font;
    if (ChooseFontSpec(this, &copy))
        font = copy;
}

void CReportSettingsDlg::OnPageLayout()
{
    if (m_pDoc)
        EditPageLayout(*m_pDoc, CPrintDoc::SettingsFile(), m_strSection);
}
