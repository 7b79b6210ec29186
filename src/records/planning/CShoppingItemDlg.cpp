/*
 * Builds the form for one shopping item and carries its values between the public members and the
 * controls. ToControls fills the controls; FromControls reads them back and refuses a bad
 * quantity; Validate turns the cost text into the amount in m_nCost. Validate works on m_strCost,
 * so FromControls has to run before it. The quantity stays plain text, and both the tool buttons
 * and the arrow keys change it through StepQuantity.
 */
#include "records/planning/CShoppingItemDlg.h"

#include "controls/CWordProcEdit.h"
#include "controls/Cp1252Validator.h"
#include "records/PlanningEntries.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

using namespace planning;

// The initialisers run in the order the members are declared in the class, so AddEdit is called
// for the item before the cost. Reordering those declarations would reorder the calls.
CShoppingItemDlg::CShoppingItemDlg(QWidget* parent)
    : CItemDlgT(parent, QStringLiteral("Shopping Item"), 427)
    , m_editDetails(nullptr)
    , m_pItem(AddEdit(1000, QStringLiteral("&Item to buy"), 40))
    , m_pCost(AddEdit(1009, QStringLiteral("&Estimated cost (each)"), 10))
    , m_pQuantity(nullptr)
{
    // The quantity is typed as text so that the dialog can say what is wrong
    // with it; the spin buttons step it within the range.
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    m_pQuantity = new QLineEdit(box);
    m_pQuantity->setObjectName(QStringLiteral("1002"));
    m_pQuantity->setValidator(new Cp1252Validator(m_pQuantity));
    auto* down = new QToolButton(box);
    down->setArrowType(Qt::DownArrow);
    auto* up = new QToolButton(box);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName(QStringLiteral("1006"));
    row->addWidget(m_pQuantity, 1);
    row->addWidget(down);
    row->addWidget(up);
    connect(up, &QToolButton::clicked, this, [this] { StepQuantity(1); });
    connect(down, &QToolButton::clicked, this, [this] { StepQuantity(-1); });
    // Lets the dialog see the entry's key presses before the entry itself does.
    m_pQuantity->installEventFilter(this);
    AddRow(QStringLiteral("&Quantity"), box, false, m_pQuantity);
    m_editDetails = AddNote(1004, QStringLiteral("&Details"), 1000);
    AddButtons();
}

void CShoppingItemDlg::StepQuantity(int steps)
{
    bool ok = false;
    const int now = m_pQuantity->text().trimmed().toInt(&ok);
    // Text that is not a whole number counts as the minimum before the step: from a blank entry,
    // up gives 2, while down gives 0, which is raised to 1. At 10000, up stays at 10000.
    const int next = std::clamp((ok ? now : kMinQuantity) + steps, kMinQuantity, kMaxQuantity);
    m_pQuantity->setText(QString::number(next));
}

bool CShoppingItemDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pQuantity && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepQuantity(key == Qt::Key_Up ? 1 : -1);
            // True ends the handling here, so the entry never gets the key.
            return true;
        }
    }
    return CItemDlgT::eventFilter(watched, event);
}

void CShoppingItemDlg::ToControls()
{
    m_pItem->setText(m_strItem);
    m_pCost->setText(m_strCost);
    m_pQuantity->setText(QString::number(m_nQuantity));
    m_editDetails->setText(m_strDetails);
}

bool CShoppingItemDlg::FromControls()
{
    m_strItem = m_pItem->text();
    m_strCost = m_pCost->text();
    m_strDetails = m_editDetails->text();
    QString message;
    const std::optional<int> quantity
        = ReadInteger(m_pQuantity->text(), kMinQuantity, kMaxQuantity, &message);
    // On a refusal m_nQuantity keeps its old value, but the three strings above have already been
    // replaced.
    if (!quantity) {
        Refuse(message, m_pQuantity);
        return false;
    }
    m_nQuantity = *quantity;
    return true;
}

bool CShoppingItemDlg::Validate()
{
    return TakeAmount(m_strCost, m_pCost, m_nCost);
}
