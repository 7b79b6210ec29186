#pragma once
// The family directory: for every family of the address book (or every
// selected one) a shaded heading, the address lines beside a column of
// contact items, the members with their birthdays and notes, and the
// family note, each part as chosen in the settings.

#include "reports/FlagSettings.h"
#include "reports/Report.h"
#include "store/FAMILYADDRESS.h"

class CFamilyDirectoryReport : public CReportWith<CFlagSettings> {
public:
    static constexpr const char* kSection = "FamilyDirectory";
    static constexpr const char* kPrompt = "Select families to print addresses for";
    static constexpr const char* kIncludePhone = "IncludePhone";
    static constexpr const char* kIncludeEmail = "IncludeEmail";
    static constexpr const char* kIncludeWebsite = "IncludeWebsite";
    static constexpr const char* kIncludeFamNote = "IncludeFamNote";
    static constexpr const char* kIncludeFamMembers = "IncludeFamMembers";
    static constexpr const char* kIncludeBirthdays = "IncludeBirthdays";
    static constexpr const char* kIncludePersonNote = "IncludePersonNote";
    // An entry starts on a new page when fewer lines than this are left.
    static constexpr int kEntryLines = 7;

    CFamilyDirectoryReport();
    bool Build(CPrintDoc* pDoc) override;

protected:
    // The seven Include options, all on.
    CFlagSettings DefaultSettings() const override;
    // Slots 0 and 1 as every report has them; slot 2 the family heading,
    // bold and two points larger.
    void FillFontSlots() override;

private:
    enum : int { ContactPhone = 0, ContactEmail = 1, ContactWebsite = 2, ContactDone = 3 };

    // Ends the current line of the left column, with the next contact item
    // (label and value at the 3-inch stop) after it when one is left.
    void PrintContactColumn();
    // Whether the option of the key is on.
    bool IsOn(const char* key);
    // The first included contact item from the index on (ContactDone when
    // none is left).
    int NextContact(int index);
    void PrintEntry();
    void PrintMembers(long familyId, const QString& familySurname);

    int m_nContact = ContactPhone;
    FAMILYADDRESS m_address;
};
