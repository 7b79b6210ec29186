/*
 * Puts test data straight into the reunion information and family tables and turns a page's
 * records into strings. The setters work on global tables held open by a scoped CTableOpen, and
 * both Records overloads share one parser and one formatter, so their lines compare equal.
 */
#include "MailerTestSupport.h"

#include "records/CContactsRecord.h"
#include "store/CFamilyTable.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "store/TableSupport.h"

void MailerTest::SetContacts(const QString& title, const QString& logo, const QString& returnAddress)
{
    CTableOpen<CReunionInfoTable> info(g_ReunionInfoTable);
    ASSERT_TRUE(info);
    CContactsRecord contacts;
    contacts.m_strTitle = title;
    contacts.m_strLogo = logo;
    contacts.m_strReturnAddress = returnAddress;
    EXPECT_EQ(contacts.Save(g_ReunionInfoTable), r4success);
}

void MailerTest::SetAddress2AndCountry(long familyId, const char* address2, const char* country)
{
    const long rec = FamilyRecNo(familyId);
    ASSERT_GT(rec, 0);
    CTableOpen<CFamilyTable> families(g_FamilyTable);
    ASSERT_TRUE(families);
    // The assignments below act on the current record, so the table must stand on this family
    // first.
    ASSERT_EQ(g_FamilyTable.go(rec), r4success);
    g_FamilyTable.m_Address2.assign(TableBytes(QString::fromUtf8(address2)));
    g_FamilyTable.m_Country.assign(TableBytes(QString::fromUtf8(country)));
}

namespace {

QString Record(const pagerec::PageRecord& r)
{
    QString line = pagerec::TagName(r.tag);
    for (int n : r.n)
        line += QLatin1Char(' ') + QString::number(n);
    // The bar is added even when the text is empty: an empty text at 0, 0 reads "TEXT 0 0|", while
    // a font record is just "FONT 1".
    if (r.tag == pagerec::Tag::Text || r.tag == pagerec::Tag::Photo)
        line += QLatin1Char('|') + r.text;
    return line;
}

} // namespace

QStringList MailerTest::Records(const QString& page)
{
    QStringList lines;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page))
        lines << Record(r);
    return lines;
}

QStringList MailerTest::Records(const QString& page, pagerec::Tag tag)
{
    QStringList lines;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page))
        if (r.tag == tag)
            lines << Record(r);
    return lines;
}
