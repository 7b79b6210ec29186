/*
 * Supplies the file writers and the family builder behind the label and name-tag tests. The text
 * goes out byte for byte as given and replaces the previous file, so a test writes its catalogue
 * or profile before it builds the report that reads it.
 */
#include "LabelTestSupport.h"

#include "store/CFamilyTable.h"
#include "store/CTableOpen.h"
#include "store/TableSupport.h"

#include <QFile>

void LabelTest::SetUp()
{
    ReportTest::SetUp();
}

void LabelTest::WriteProgramFile(const char* file, const QByteArray& text) const
{
    QFile out(m_program.file(QString::fromLatin1(file)));
    // A failed ASSERT_TRUE leaves just this helper; the calling test carries on without the file.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
}

void LabelTest::WriteCatalogue(
    const char* file, const char* countKey, const std::vector<CatalogueRow>& rows) const
{
    QByteArray text = QByteArray("[Header]\r\n") + countKey + "=" + QByteArray::number(rows.size()) + "\r\n";
    // Sections are numbered from one: two rows give a count of 2, then [Lab1] and [Lab2].
    for (size_t i = 0; i < rows.size(); ++i)
        text += "[Lab" + QByteArray::number(i + 1) + "]\r\nDesc1=" + rows[i].desc1 + "\r\nDesc2="
            + rows[i].desc2 + "\r\nDesc3=" + rows[i].desc3 + "\r\nParm=" + rows[i].parm + "\r\n";
    WriteProgramFile(file, text);
}

QString LabelTest::ProfilePath() const
{
    return m_user.file(QStringLiteral("KINFLD.INI"));
}

void LabelTest::WriteProfile(const QByteArray& text) const
{
    QFile out(ProfilePath());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text);
}

long LabelTest::AddFullFamily(const FamilyRow& row, const char* address2, const char* country)
{
    const long id = AddFamily(row);
    CTableOpen<CFamilyTable> f(g_FamilyTable);
    EXPECT_TRUE(f);
    if (!f)
        return 0;
    // The seek makes the new family the current record, so both assignments below land on it.
    EXPECT_EQ(g_FamilyTable.seekDouble(static_cast<double>(id)), r4success);
    g_FamilyTable.m_Address2.assign(TableBytes(QString::fromUtf8(address2)));
    g_FamilyTable.m_Country.assign(TableBytes(QString::fromUtf8(country)));
    return id;
}

QString LabelTest::Box(const pagerec::PageRecord& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.num(0)).arg(r.num(1)).arg(r.num(2)).arg(r.num(3));
}
