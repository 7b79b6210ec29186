#include "reports/ui/FamilyDirectoryReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/FamilyDirectoryReport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>

CFamilyDirectoryReportDlg::CFamilyDirectoryReportDlg(QWidget* parent)
    : CFlagSettingsDlg(
        Setup { QStringLiteral("Family Directory"), IDD,
            QString::fromLatin1(CFamilyDirectoryReport::kSection), QStringLiteral("Families to print"),
            QStringLiteral("Print &all families"), QStringLiteral("&Select families"), 3, true },
        parent)
{
    using R = CFamilyDirectoryReport;
    auto* group = new QGroupBox(QStringLiteral("Print what information?"), this);
    auto* box = new QVBoxLayout(group);
    box->addWidget(
        AddFlag(IDC_PHONE, QStringLiteral("P&hone number"), R::kIncludePhone, &m_bIncludePhone, group));
    box->addWidget(
        AddFlag(IDC_EMAIL, QStringLiteral("&Email address"), R::kIncludeEmail, &m_bIncludeEmail, group));
    box->addWidget(
        AddFlag(IDC_WEBSITE, QStringLiteral("Website &URL"), R::kIncludeWebsite, &m_bIncludeWebsite, group));
    box->addWidget(AddFlag(
        IDC_FAMILY_NOTE, QStringLiteral("Family note"), R::kIncludeFamNote, &m_bIncludeFamNote, group));
    QCheckBox* members = AddFlag(IDC_FAMILY_MEMBERS, QStringLiteral("Members of family"),
        R::kIncludeFamMembers, &m_bIncludeFamMembers, group);
    box->addWidget(members);
    // The two member options sit indented under "Members of family".
    auto* indented = new QVBoxLayout;
    indented->setContentsMargins(20, 0, 0, 0);
    indented->addWidget(AddFlag(
        IDC_BIRTHDAYS, QStringLiteral("Birthdays"), R::kIncludeBirthdays, &m_bIncludeBirthdays, group));
    indented->addWidget(AddFlag(IDC_PERSON_NOTES, QStringLiteral("Notes for people"), R::kIncludePersonNote,
        &m_bIncludePersonNote, group));
    box->addLayout(indented);
    ownArea()->addWidget(group);
    connect(members, &QCheckBox::clicked, this, &CFamilyDirectoryReportDlg::OnFamilyMembers);
}

int CFamilyDirectoryReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}

void CFamilyDirectoryReportDlg::OnInitDialog()
{
    CFlagSettingsDlg::OnInitDialog();
    OnFamilyMembers();
}

void CFamilyDirectoryReportDlg::OnFamilyMembers()
{
    FromControls();
    const bool on = m_bIncludeFamMembers != 0;
    check(IDC_BIRTHDAYS)->setEnabled(on);
    check(IDC_PERSON_NOTES)->setEnabled(on);
}
