/*
 * Builds the mailer's two check boxes and message line, lays them out in the base's area and ties
 * them to the caller's settings through the base's exchange. DoModal then runs the finished
 * dialog.
 */
#include "reports/ui/TriFoldReportDlg.h"

#include "controls/DataExchange.h"
#include "controls/ModalRun.h"
#include "reports/TriFoldReport.h"
#include "reports/TriFoldSettings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

CTriFoldReportDlg::CTriFoldReportDlg(CTriFoldSettings& values, QWidget* parent)
    : CReportSettingsDlg(
        Setup { QStringLiteral("Tri Fold"), IDD, QString::fromLatin1(CTriFoldReport::kSection),
            QStringLiteral("Addresses to print"), QStringLiteral("Print &all addresses"),
            QStringLiteral("&Select families"), 0, false },
        values, parent)
    , m_mailer(values)
{
    m_pMailAddr = new QCheckBox(QStringLiteral("Print &mailing address"), this);
    m_pMailAddr->setObjectName(ControlName(IDC_MAILADDR));
    m_pReturnAddr = new QCheckBox(QStringLiteral("Print &return address"), this);
    m_pReturnAddr->setObjectName(ControlName(IDC_RETURNADDR));
    m_pMessage = NewEntry(this, CTriFoldSettings::kMaxMessage, "IDC_1000");
    auto* label = new QLabel(QStringLiteral("Messa&ge (i.e. Smith Kinfold Information)"), this);
    label->setBuddy(m_pMessage);

    // The order of these calls is the order on screen, so the label has to come just before the
    // message entry.
    QBoxLayout* area = ownArea();
    area->addWidget(m_pMailAddr);
    area->addWidget(m_pReturnAddr);
    area->addWidget(label);
    area->addWidget(m_pMessage);

    // The exchange is given addresses inside the caller's settings object, so that object must
    // live as long as the dialog.
    exchange().Check(m_pMailAddr, &m_mailer.IncludeMailAddr);
    exchange().Check(m_pReturnAddr, &m_mailer.IncludeReturnAddr);
    exchange().Text(m_pMessage, &m_mailer.m_strMessage, CTriFoldSettings::kMaxMessage);
}

int CTriFoldReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}
