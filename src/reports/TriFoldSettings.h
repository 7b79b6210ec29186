#pragma once
// The section of the tri-fold mailer: which families, whether the mailing
// and the return address are printed, the message line and the font.  There
// is no output target: the mailer is built for the preview only.

#include "reports/ReportSettings.h"

class CTriFoldSettings : public CSettingsOf<CTriFoldSettings> {
public:
    static constexpr int kMaxMessage = 150;

    CTriFoldSettings();

    QString m_strMessage = QStringLiteral("Kinfold Information");
    int IncludeMailAddr = 1;
    int IncludeReturnAddr = 1;

protected:
    // Filter, Message, IncludeMailAddr, IncludeReturnAddr and the font.
    void Keys(CSettingsKeys& keys) override;
};
