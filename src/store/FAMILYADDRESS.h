#pragma once
// A family's address, phone, e-mail and web site as every address printer
// reads them: the trimmed texts of table F.  The limits are the lengths of
// the texts the printers expect (the fields' widths fit within them).

#include <QString>

struct FAMILYADDRESS {
    static constexpr int kAddressMax = 49;
    static constexpr int kEmailMax = 59;
    static constexpr int kWebsiteMax = 100;

    QString szAddress1;
    QString szAddress2;
    QString szCity;
    QString szState;
    QString szPostCode;
    QString szCountry;
    QString szPhone;
    QString szEmail;
    QString szWebsite;
};
