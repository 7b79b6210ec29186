#include "reports/ui/TriFoldReportDlg.h"

#include "controls/DataExchange.h"
#include "controls/ModalRun.h"
#include "reports/TriFoldReport.h"
#include "reports/TriFoldSettings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

CTriFoldReportDlg::CTriFoldReportDlg(QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Tri Fold"), IDD, QString::fromLatin1(CTriFoldReport::kSection),
            QStringLiteral("Addresses to print"), QStringLiteral("Print &all addresses"),
            QStringLiteral("&Select families"), 0, false },
        parent)
{
    m_pMailAddr = new QCheckBox(QStringLiteral("Print &mailing address"), this);
    m_pMailAddr->setObjectName(ControlName(IDC_MAILADDR));
    m_pReturnAddr = new QCheckBox(QStringLiteral("Print &return address"), this);
    m_pReturnAddr->setObjectName(ControlName(IDC_RETURNADDR));
    m_pMessage = NewEntry(this, CTriFoldSettings::kMaxMessage, "IDC_1000");
    auto* label = new QLabel(QStringLiteral("Messa&ge (i.e. Smith Kinfold Information)"), this);
    label->setBuddy(m_pMessage);

    QBoxLayout* area = ownArea();
    area->addWidget(m_pMailAddr);
    area->addWidget(m_pReturnAddr);
    area->addWidget(label);
    area->addWidget(m_pMessage);
}

int CTriFoldReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}

void CTriFoldReportDlg::SetValues(const CReportSettings& values)
{
    CReportSettingsDlg::SetValues(values);
    const auto& s = static_cast<const CTriFoldSettings&>(values);
    m_strMessage = s.m_strMessage;
    IncludeMailAddr = s.IncludeMailAddr;
    IncludeReturnAddr = s.IncludeReturnAddr;
}

void CTriFoldReportDlg::TakeValues(CReportSettings& values) const
{
    CReportSettingsDlg::TakeValues(values);
    auto& s = static_cast<CTriFoldSettings&>(values);
    s.m_strMessage = m_strMessage;
    s.IncludeMailAddr = IncludeMailAddr;
    s.IncludeReturnAddr = IncludeReturnAddr;
}

void CTriFoldReportDlg::ToControls()
{
    CReportSettingsDlg::ToControls();
    m_pMailAddr->setChecked(IncludeMailAddr != 0);
    m_pReturnAddr->setChecked(IncludeReturnAddr != 0);
    m_pMessage->setText(m_strMessage);
}

void CTriFoldReportDlg::FromControls()
{
    CReportSettingsDlg::FromControls();
    IncludeMailAddr = m_pMailAddr->isChecked() ? 1 : 0;
    IncludeReturnAddr = m_pReturnAddr->isChecked() ? 1 : 0;
    m_strMessage = m_pMessage->text().left(CTriFoldSettings::kMaxMessage);
}
