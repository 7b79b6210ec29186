#pragma once
// What the tri-fold and certificate tests share: the reunion information
// they print, families with every address line, and the records of a page
// in a form that reads well in a failing check.

#include "ReportTestSupport.h"

#include <QString>
#include <QStringList>

class MailerTest : public ReportTest {
protected:
    // Stores the CONTACTS record: the reunion's title, logo path and return
    // address.
    void SetContacts(const QString& title, const QString& logo, const QString& returnAddress);
    // Sets the second street line and the country of a family.
    void SetAddress2AndCountry(long familyId, const char* address2, const char* country);

    // Every record of a page as "TAG n1 n2 ...|text" (the text part only
    // when there is one), in order.
    static QStringList Records(const QString& page);
    // Only the records of one kind.
    static QStringList Records(const QString& page, pagerec::Tag tag);
};
