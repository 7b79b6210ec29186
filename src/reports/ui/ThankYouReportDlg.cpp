#include "reports/ui/ThankYouReportDlg.h"

#include "controls/CWordProcEdit.h"
#include "controls/ModalRun.h"
#include "reports/ThankYouReport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

CThankYouReportDlg::CThankYouReportDlg(QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Thank You Letter"), IDD, QString::fromLatin1(CThankYouReport::kSection),
            QString(), QString(), QString(), 3, true },
        parent)
{
    QBoxLayout* area = ownArea();
    auto caption = [this, area](const char* text, QWidget* buddy) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setBuddy(buddy);
        area->addWidget(label);
    };
    auto addEntry = [&](int id, const char* label, QString* value, int maxLen) {
        QLineEdit* edit = NewEntry(this, maxLen, qPrintable(ControlName(id)));
        caption(label, edit);
        area->addWidget(edit);
        m_entries[id] = edit;
        m_ddx.Text(edit, value, maxLen);
    };
    addEntry(IDC_NAME, "&Dear", &m_strName, kMaxName);
    m_pBodyEdit = NewNoteEntry(this, kMaxBody, qPrintable(ControlName(IDC_BODY)));
    caption("&Body of letter", m_pBodyEdit);
    area->addWidget(m_pBodyEdit, 1);
    m_ddx.Text(m_pBodyEdit, &m_strBody, kMaxBody);
    addEntry(
        IDC_SALUTATION, "&Salutation (i.e. Best regards, Sincerely, etc.)", &m_strSalutation, kMaxSalutation);
    addEntry(IDC_SIGNATURE, "&Name of person signing letter", &m_strSignature, kMaxSignature);
    addEntry(IDC_TITLE, "T&itle of person signing letter (i.e. Reunion chairman)", &m_strTitle, kMaxTitle);

    const struct {
        int id;
        const char* caption;
        int* value;
    } checks[] = {
        { IDC_INCLUDE_LOGO, "Print family reunion l&ogo", &m_bIncludeLogo },
        { IDC_RETURN_ADDRESS, "P&rint return address", &m_bReturnAddress },
    };
    for (const auto& c : checks)
        m_ddx.Check(AddCheck(c.id, QString::fromLatin1(c.caption)), c.value);
}

int CThankYouReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}

void CThankYouReportDlg::SetValues(const CReportSettings& values)
{
    CReportSettingsDlg::SetValues(values);
    const auto* s = dynamic_cast<const CThankYouSettings*>(&values);
    if (!s)
        return;
    m_strBody = s->m_strBody;
    m_strSalutation = s->m_strSalutation;
    m_strSignature = s->m_strSignature;
    m_strTitle = s->m_strTitle;
    m_bIncludeLogo = s->m_bIncludeLogo;
    m_bReturnAddress = s->m_bReturnAddress;
    m_strName = s->m_strName;
}

void CThankYouReportDlg::TakeValues(CReportSettings& values) const
{
    CReportSettingsDlg::TakeValues(values);
    auto* s = dynamic_cast<CThankYouSettings*>(&values);
    if (!s)
        return;
    s->m_strBody = m_strBody;
    s->m_strSalutation = m_strSalutation;
    s->m_strSignature = m_strSignature;
    s->m_strTitle = m_strTitle;
    s->m_bIncludeLogo = m_bIncludeLogo;
    s->m_bReturnAddress = m_bReturnAddress;
    s->m_strName = m_strName;
}

void CThankYouReportDlg::ToControls()
{
    CReportSettingsDlg::ToControls();
    m_ddx.ToControls();
}

void CThankYouReportDlg::FromControls()
{
    CReportSettingsDlg::FromControls();
    m_ddx.FromControls();
}

QLineEdit* CThankYouReportDlg::entry(int id) const
{
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second;
}

QCheckBox* CThankYouReportDlg::checkBox(int id) const
{
    return qobject_cast<QCheckBox*>(control(id));
}
