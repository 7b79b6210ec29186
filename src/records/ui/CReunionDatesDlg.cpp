/*
 * Asks for the start and end dates of a reunion as free text of at most 20 characters, tied to
 * m_strStart and m_strEnd through m_ddx. A calendar button beside each entry offers a date for
 * that entry. OnOK tests the texts with ParseDate, start before end, and refuses at the first one
 * that is neither blank nor a date. The strings stay text: whoever runs the dialog converts them
 * to stored dates afterwards.
 */
#include "records/ui/CReunionDatesDlg.h"

#include "controls/CCalendarPopup.h"
#include "controls/COXBitmapButton.h"
#include "controls/CWordProcEdit.h"
#include "controls/KfMessageBox.h"
#include "records/ui/InfoDialogParts.h"
#include "util/DateTime.h"
#include "util/TextUtil.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace infodlg;

CReunionDatesDlg::CReunionDatesDlg(QWidget* parent)
    : CKfDialog(parent, QStringLiteral("Reunion Dates"), 134)
{
    // Created top to bottom, so that the start date has the focus when the
    // dialog opens and Tab reaches each calendar button after its date.
    m_pStart = Entry(this, 1000, 20);
    m_pStartCalendar = CalendarButton(this);
    m_pEnd = Entry(this, 1002, 20);
    m_pEndCalendar = CalendarButton(this);
    m_ddx.Text(m_pStart, &m_strStart, 20);
    m_ddx.Text(m_pEnd, &m_strEnd, 20);
    connect(m_pStartCalendar, &QPushButton::clicked, this, &CReunionDatesDlg::OnStartCalendar);
    connect(m_pEndCalendar, &QPushButton::clicked, this, &CReunionDatesDlg::OnEndCalendar);

    // Puts one entry and its calendar button into a titled box; the entry has the stretch, so it
    // takes the spare width and the button keeps its own size.
    const auto group = [this](const char* title, QLineEdit* edit, COXBitmapButton* calendar) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        auto* row = new QHBoxLayout(box);
        row->addWidget(edit, 1);
        row->addWidget(calendar);
        return box;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group("&Starting date for the reunion", m_pStart, m_pStartCalendar));
    layout->addWidget(group("&End date (can be same as start date)", m_pEnd, m_pEndCalendar));
    layout->addWidget(NewButtons());
}

void CReunionDatesDlg::OnStartCalendar()
{
    CCalendarPopup::PickDateForEdit(m_pStart);
}

void CReunionDatesDlg::OnEndCalendar()
{
    CCalendarPopup::PickDateForEdit(m_pEnd);
}

bool CReunionDatesDlg::OnOK()
{
    // Cut to the same 20 characters as the exchange above, so that the text tested here is no
    // longer than the text handed over.
    const QString start = m_pStart->text().left(20);
    const QString end = m_pEnd->text().left(20);
    QString date;
    // Blank text passes, so either date may be left out. The parsed value is dropped, since only
    // success matters here.
    if (!Trim(start).isEmpty() && !ParseDate(date, start, true)) {
        KfMessageBox::show(this, QStringLiteral("Please enter a valid start date"));
        m_pStart->setFocus();
        return false;
    }
    if (!Trim(end).isEmpty() && !ParseDate(date, end, true)) {
        KfMessageBox::show(this, QStringLiteral("Please enter a valid end date"));
        m_pEnd->setFocus();
        return false;
    }
    return true;
}
