#pragma once
// The invitation and the reminder: one letter about the reunion, built from
// the reunion information and three texts the user writes.  A heading
// centred beside the reunion logo with the reunion's title and dates, the
// opening text, the place with its address and directions, the lodging, the
// schedule day by day, whom to ask, the closing text and, on request, a
// registration form to cut off and return.  The kind chooses the settings
// section, the dialog's caption, the default texts and the heading; both
// kinds share the invitation's page layout.

#include "reports/Report.h"

struct CContactsRecord;

// The settings of one kind's section.
class CInvitationSettings : public CSettingsOf<CInvitationSettings> {
public:
    explicit CInvitationSettings(QString kind);

    QString m_strKind; // not stored: the section's name
    int m_bIncludeLogo = 1;
    int m_bIncludeSchedule = 0;
    int m_bIncludeDirections = 1;
    int m_bIncludeLodging = 1;
    int m_bIncludeRegistration = 0;
    QString m_strBody;
    QString m_strConclusion;
    QString m_strContact;
    FONTSPEC m_titleFont;

    // The texts the dialog offers when the section holds none.
    static QString DefaultBody(const QString& kind);
    static QString DefaultConclusion();
    // The reunion's title, return address, phone, e-mail and web site, the
    // ones given, one a line.
    static QString DefaultContact(const CContactsRecord& contacts);

protected:
    // PrintTo, the five options, the three texts, the body and title fonts.
    void Keys(CSettingsKeys& keys) override;
};

class CInvitationReport : public CReportWith<CInvitationSettings> {
public:
    static constexpr const char* kInvitation = "Invitation";
    static constexpr const char* kReminder = "Reminder";
    // The heading's line of a reunion without a title or without dates.
    static constexpr const char* kNoTitle = "<No Reunion Name Entered>";
    static constexpr const char* kNoDates = "<No Dates Entered>";

    CInvitationReport();
    // The report for the reminder command.
    static std::unique_ptr<CReport> MakeReminder();

    // "Invitation" or "Reminder": the settings section.
    const QString& Section() const override { return m_strKind; }
    QString LayoutSection() const override { return QString::fromLatin1(kInvitation); }
    std::unique_ptr<CReportSettings> DialogSettings() const override;
    bool Build(CPrintDoc* pDoc) override;

    QString m_strKind = QString::fromLatin1(kInvitation);

protected:
    // The kind's defaults.
    CInvitationSettings DefaultSettings() const override;
    // Slot 0 the title font as stored, slot 1 the body font regular, slot
    // 2 the same in bold.
    void FillFontSlots() override;

private:
    // The letter, from the heading to the registration form.
    void PrintLetter();
    void PrintHeading(const QString& title, const QString& dates);
    // A section heading in bold, then the regular font at the hanging
    // indent, where the section's text goes.
    void SectionHeading(const QString& heading);
    void PrintSchedule();
    void PrintRegistrationForm();
    // The height the registration form takes on the pages, from its cut
    // line to its last line to write on.
    int RegistrationFormHeight();
};
