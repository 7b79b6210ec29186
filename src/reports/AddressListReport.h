#pragma once
// The address list: the mailing address block of every family of the
// address book (or of the selected families), with phone, e-mail and web
// site as chosen, two blocks side by side on the pages of the preview.
// The same report writes the mail-merge file: a header line of column
// names and one line of eleven quoted values per family.

#include "reports/FlagSettings.h"
#include "reports/Report.h"

#include <QStringList>

class CAddressListReport : public CReportWith<CFlagSettings> {
public:
    static constexpr const char* kSection = "AddressList";
    static constexpr const char* kPrompt = "Select families to print addresses for";
    static constexpr const char* kIncludePhone = "IncludePhone";
    static constexpr const char* kIncludeEmail = "IncludeEmail";
    static constexpr const char* kIncludeWebsite = "IncludeWebsite";
    // Printer pixels between the two columns of a page.
    static constexpr int kGutter = 20;

    CAddressListReport();
    bool Build(CPrintDoc* pDoc) override;

    // The column names of the mail-merge file's header line.
    static QStringList MailMergeColumns();

protected:
    // IncludePhone, IncludeEmail and IncludeWebsite, all on.
    CFlagSettings DefaultSettings() const override;

private:
    // Whether the option of the key is on.
    bool IsOn(const char* key);
    // Puts the text rectangle on column 0 or 1 of the current page.
    void PlaceColumn(int column);
    // Moves on to the top of the next column, on a new page after the
    // second.
    void NextColumn();
    void PrintFamily();

    int m_nColumn = 0;
};
