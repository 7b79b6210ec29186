#pragma once
// "Award Certificates": the award, the recipient (left blank to write it in
// by hand), the award date with a calendar button, the signer's name and
// title, and the text, award and name fonts.  No output target and no page
// layout.  The award and the recipient always open empty: each certificate
// is a new one, while date and signer carry over.

#include "controls/ModalSeam.h"
#include "reports/CertificateSettings.h"
#include "reports/ui/ReportSettingsDlg.h"

class COXBitmapButton;
class QLineEdit;
class QPushButton;

class CCertificateReportDlg : public CReportSettingsDlg {
    Q_OBJECT
public:
    using Settings = CCertificateSettings;

    static constexpr int IDD = 441;
    enum : int {
        IDC_AWARD = 1000,
        IDC_NAME = 1009,
        IDC_DATE = 1002,
        IDC_CALENDAR = 1016,
        IDC_SIGNATURE = 1004,
        IDC_SIGNER_TITLE = 1003,
        IDC_AWARD_FONT = 1015,
        IDC_NAME_FONT = 1024,
        IDC_TEXT_FONT = IDC_FONT
    };

    // Empties the award and the recipient of the values; the other texts
    // and the fonts show as they are, m_font being the text font.
    explicit CCertificateReportDlg(CCertificateSettings& values, QWidget* parent = nullptr);
    int DoModal();

    const CCertificateSettings& values() const { return m_certificate; }

    void OnInitDialog() override;
    // The calendar under the date field; a picked day is written in date
    // style 6.
    void OnCalendar();
    void OnAwardFont();
    void OnNameFont();
    void OnTextFont() { OnFont(); }

    QLineEdit* edit(int id) const;
    COXBitmapButton* calendarButton() const { return m_pCalendar; }
    QPushButton* awardFontButton() const { return m_pAwardFont; }
    QPushButton* nameFontButton() const { return m_pNameFont; }

    using Seam = CModalSeam<CCertificateReportDlg>;

private:
    CCertificateSettings& m_certificate;
    QLineEdit* m_pAward = nullptr;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pDate = nullptr;
    QLineEdit* m_pSignature = nullptr;
    QLineEdit* m_pSignerTitle = nullptr;
    COXBitmapButton* m_pCalendar = nullptr;
    QPushButton* m_pAwardFont = nullptr;
    QPushButton* m_pNameFont = nullptr;
};
