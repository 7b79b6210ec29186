/*
 * Builds the settings dialog of the family directory: which families to print, and a group of
 * options that AddFlag binds to keys of the flag settings. Both opening the dialog and clicking
 * the member box end in OnFamilyMembers, which takes the controls back into the settings and then
 * enables or disables the two options that depend on that box.
 */
#include "reports/ui/FamilyDirectoryReportDlg.h"

#include "controls/ModalRun.h"
#include "reports/FamilyDirectoryReport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>

CFamilyDirectoryReportDlg::CFamilyDirectoryReportDlg(CFlagSettings& values, QWidget* parent)
    : CFlagSettingsDlg(
        Setup { QStringLiteral("Family Directory"), IDD,
            QString::fromLatin1(CFamilyDirectoryReport::kSection), QStringLiteral("Families to print"),
            QStringLiteral("Print &all families"), QStringLiteral("&Select families"), 3, true },
        values, parent)
{
    using R = CFamilyDirectoryReport;
    auto* group = new QGroupBox(QStringLiteral("Print what information?"), this);
    auto* box = new QVBoxLayout(group);
    box->addWidget(AddFlag(IDC_PHONE, QStringLiteral("P&hone number"), R::kIncludePhone, group));
    box->addWidget(AddFlag(IDC_EMAIL, QStringLiteral("&Email address"), R::kIncludeEmail, group));
    box->addWidget(AddFlag(IDC_WEBSITE, QStringLiteral("Website &URL"), R::kIncludeWebsite, group));
    box->addWidget(AddFlag(IDC_FAMILY_NOTE, QStringLiteral("Family note"), R::kIncludeFamNote, group));
    QCheckBox* members
        = AddFlag(IDC_FAMILY_MEMBERS, QStringLiteral("Members of family"), R::kIncludeFamMembers, group);
    box->addWidget(members);
    // The two member options sit indented under "Members of family".
    auto* indented = new QVBoxLayout;
    indented->setContentsMargins(20, 0, 0, 0);
    indented->addWidget(AddFlag(IDC_BIRTHDAYS, QStringLiteral("Birthdays"), R::kIncludeBirthdays, group));
    indented->addWidget(
        AddFlag(IDC_PERSON_NOTES, QStringLiteral("Notes for people"), R::kIncludePersonNote, group));
    box->addLayout(indented);
    ownArea()->addWidget(group);
    // Unlike toggled, clicked is not sent by setChecked, so filling the boxes from the settings
    // does not run the handler while others are still unfilled.
    connect(members, &QCheckBox::clicked, this, &CFamilyDirectoryReportDlg::OnFamilyMembers);
}

int CFamilyDirectoryReportDlg::DoModal()
{
    return InitAndRunModal(*this);
}

void CFamilyDirectoryReportDlg::OnInitDialog()
{
    CFlagSettingsDlg::OnInitDialog();
    // Must follow the base call: the handler reads the boxes back, and boxes not yet filled would
    // overwrite the stored options.
    OnFamilyMembers();
}

void CFamilyDirectoryReportDlg::OnFamilyMembers()
{
    // The flag is read from the settings below, so the box has to be taken back first. Disabling a
    // box does not uncheck it: with members off, a checked "Birthdays" is still stored as 1.
    FromControls();
    const bool on = values().Value(QString::fromLatin1(CFamilyDirectoryReport::kIncludeFamMembers)) != 0;
    check(IDC_BIRTHDAYS)->setEnabled(on);
    check(IDC_PERSON_NOTES)->setEnabled(on);
}
