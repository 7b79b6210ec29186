#pragma once
// The thank-you letter to one person who helped with the reunion: a
// letterhead of the reunion logo with the reunion's title and return
// address beside it, today's date, "Dear " and the name, the body, the
// salutation, room for the signature, the signer's name and title.

#include "reports/Report.h"

class CThankYouSettings : public CSettingsOf<CThankYouSettings> {
public:
    CThankYouSettings();

    int m_bIncludeLogo = 1;
    int m_bReturnAddress = 1;
    QString m_strName;
    QString m_strBody;
    QString m_strSalutation = QStringLiteral("Best regards,");
    QString m_strSignature;
    QString m_strTitle;

    // The body the dialog offers when the section holds none.
    static QString DefaultBody();

protected:
    // PrintTo, IncludeLogo, ReturnAddress, the texts and the font.
    void Keys(CSettingsKeys& keys) override;
};

class CThankYouReport : public CReportWith<CThankYouSettings> {
public:
    static constexpr const char* kSection = "ThankYou";

    CThankYouReport();
    // The section as read, with the default body, but always an empty name.
    std::unique_ptr<CReportSettings> DialogSettings() const override;
    bool Build(CPrintDoc* pDoc) override;

protected:
    CThankYouSettings DefaultSettings() const override;

private:
    // The letter, from the letterhead to the signer's title.
    void PrintLetter();
};
