#pragma once
// The section of the award certificates: the award, the recipient, the
// presentation date, the signer's name and title, and three fonts (the text
// font under the plain keys, the award and name fonts behind the prefixes
// "Award" and "Name").  There is no output target and no filter.

#include "reports/ReportSettings.h"

class CCertificateSettings : public CSettingsOf<CCertificateSettings> {
public:
    static constexpr int kMaxAward = 100;
    static constexpr int kMaxName = 70;
    static constexpr int kMaxDate = 20;
    static constexpr int kMaxSignature = 70;
    static constexpr int kMaxSignerTitle = 70;

    CCertificateSettings();

    // What a certificate says and its award and name fonts; the text font
    // is the base's m_font.
    QString m_strAward;
    QString m_strName;
    QString m_strDate;
    QString m_strSignature;
    QString m_strSignerTitle;
    FONTSPEC m_fontAward = DefaultReportFont(50);
    FONTSPEC m_fontName = DefaultReportFont(36);

protected:
    // Award, Name, Date, Signature, Title, then the text, award and name
    // fonts.
    void Keys(CSettingsKeys& keys) override;
};
