#pragma once
// "Family Directory": all or the selected families; which parts of each
// entry to print (contact items, family note, members with their birthdays
// and notes); printed to the screen, a Rich Text file or a text file, with
// the report font and the page layout.

#include "controls/ModalSeam.h"
#include "reports/ui/FlagSettingsDlg.h"

class CFamilyDirectoryReportDlg : public CFlagSettingsDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 451;
    enum : int {
        IDC_PHONE = 1001,
        IDC_EMAIL = 1035,
        IDC_WEBSITE = 1000,
        IDC_FAMILY_NOTE = 1033,
        IDC_FAMILY_MEMBERS = 1041,
        IDC_BIRTHDAYS = 1036,
        IDC_PERSON_NOTES = 1037
    };

    explicit CFamilyDirectoryReportDlg(CFlagSettings& values, QWidget* parent = nullptr);
    int DoModal();

    void OnInitDialog() override;
    // "Members of family" clicked: the boxes' values into the settings, and
    // "Birthdays" and "Notes for people" enabled only while it is on.
    void OnFamilyMembers();

    using Seam = CModalSeam<CFamilyDirectoryReportDlg>;
};
