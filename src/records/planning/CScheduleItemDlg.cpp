/*
 * Builds the date, time and note controls, copies them to and from the members, and checks name
 * and time on OK. FromControls takes the texts as they are, and Validate then works on the
 * members, so it relies on that copy having been made. A derived dialog must call
 * AddScheduleControls before it runs, because the copying uses these controls without testing for
 * null.
 */
#include "records/planning/CScheduleItemDlg.h"

#include "controls/CWordProcEdit.h"
#include "controls/Cp1252Validator.h"
#include "records/PlanningEntries.h"
#include "util/TextUtil.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

CScheduleItemDlg::CScheduleItemDlg(
    QWidget* parent, const QString& title, int nResourceId, QString emptyNameMessage)
    : CItemDlg(parent, title, nResourceId)
    , m_strEmptyName(std::move(emptyNameMessage))
{
}

void CScheduleItemDlg::AddScheduleControls(
    const QString& dateLabel, const QString& timeLabel, const QString& noteLabel)
{
    BeginGroup(QStringLiteral("Date and time of activity"));
    m_pDate = AddDateEdit(1009, dateLabel, 1005);
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    m_pTime = new QLineEdit(box);
    m_pTime->setObjectName(QStringLiteral("1004"));
    // Five characters are enough for a time such as 12:30.
    m_pTime->setMaxLength(5);
    m_pTime->setValidator(new Cp1252Validator(m_pTime));
    m_pAm = new QRadioButton(QStringLiteral("AM"), box);
    m_pAm->setObjectName(QStringLiteral("1021"));
    m_pPm = new QRadioButton(QStringLiteral("PM"), box);
    m_pPm->setObjectName(QStringLiteral("1022"));
    auto* group = new QButtonGroup(box);
    group->addButton(m_pAm, 0);
    group->addButton(m_pPm, 1);
    row->addWidget(m_pTime, 1);
    row->addWidget(m_pAm);
    row->addWidget(m_pPm);
    AddRow(timeLabel, box, false, m_pTime);
    EndGroup();
    m_editNote = AddNote(1002, noteLabel, 3000);
    AddButtons();
}

void CScheduleItemDlg::ToControls()
{
    m_pDate->setText(m_strDate);
    m_pTime->setText(m_strTime);
    (m_nAmPm == 1 ? m_pPm : m_pAm)->setChecked(true);
    m_editNote->setText(m_strNote);
}

bool CScheduleItemDlg::FromControls()
{
    m_strDate = m_pDate->text();
    m_strTime = m_pTime->text();
    // AM is the fallback both ways: here when PM is not checked, and in ToControls for any value
    // but 1.
    m_nAmPm = m_pPm->isChecked() ? 1 : 0;
    m_strNote = m_editNote->text();
    return true;
}

bool CScheduleItemDlg::Validate()
{
    // A name of blanks only counts as missing. ItemName comes from the derived dialog, whose
    // FromControls has to set it first.
    if (Trim(ItemName()).isEmpty()) {
        Refuse(m_strEmptyName, m_pNameControl);
        return false;
    }
    const std::optional<QString> time = planning::ReadStartTime(m_strTime, m_nAmPm == 1);
    // Only a missing result is refused; a result that holds empty text passes and is stored as an
    // empty time.
    if (!time) {
        Refuse(QString::fromLatin1(planning::kInvalidTime), m_pTime);
        return false;
    }
    // Written only once both checks have passed, so a refused OK leaves the earlier value in
    // place.
    m_strStoredTime = *time;
    return true;
}
