#pragma once
// The settings of the invitation and the reminder: the opening and closing
// texts and the contact information in text editor controls, what the
// letter includes, the output target, the body and title fonts and the
// invitation's page layout.  The caption is the kind.

#include "controls/ModalSeam.h"
#include "reports/InvitationReport.h"
#include "reports/ui/ReportSettingsDlg.h"

class CWordProcEdit;
class QCheckBox;

class CInvitationReportDlg : public CReportSettingsDlg {
    Q_OBJECT
public:
    using Settings = CInvitationSettings;

    static constexpr int IDD = 438;
    enum : int {
        IDC_BODY = 1009,
        IDC_CONCLUSION = 1002,
        IDC_CONTACT = 1004,
        IDC_INCLUDE_LOGO = 1000,
        IDC_INCLUDE_DIRECTIONS = 1035,
        IDC_INCLUDE_LODGING = 1033,
        IDC_INCLUDE_SCHEDULE = 1001,
        IDC_INCLUDE_REGISTRATION = 1041,
        IDC_TITLE_FONT = 1016
    };
    static constexpr int kMaxBody = 3000;
    static constexpr int kMaxConclusion = 2000;
    static constexpr int kMaxContact = 1000;

    explicit CInvitationReportDlg(CInvitationSettings& values, QWidget* parent = nullptr);
    int DoModal();

    const CInvitationSettings& values() const { return m_letter; }

    // Shows the values; the caption becomes the kind.
    void OnInitDialog() override;
    // "Title Font": the font dialog on a copy of the title font, kept on OK.
    void OnTitleFont();

    CWordProcEdit* editor(int id) const;
    QCheckBox* checkBox(int id) const;
    QPushButton* titleFontButton() const { return m_pTitleFont; }

    using Seam = CModalSeam<CInvitationReportDlg>;

private:
    CInvitationSettings& m_letter;
    CWordProcEdit* m_pContactEdit = nullptr;
    CWordProcEdit* m_pConclusionEdit = nullptr;
    CWordProcEdit* m_pBodyEdit = nullptr;
    QPushButton* m_pTitleFont = nullptr;
};
