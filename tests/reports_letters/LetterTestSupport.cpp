#include "LetterTestSupport.h"

#include "records/CContactsRecord.h"
#include "records/CLocationRecord.h"
#include "records/CLodgingRecord.h"
#include "reports/Report.h"
#include "store/CActivityTable.h"
#include "store/CReunionInfoTable.h"
#include "store/CTableOpen.h"
#include "store/TableSupport.h"

#include <QColor>
#include <QImage>

std::optional<PlacedText> LetterTest::Find(const std::vector<PlacedText>& placed, const QString& text)
{
    for (const PlacedText& p : placed)
        if (p.text == text)
            return p;
    return std::nullopt;
}

QStringList LetterTest::BuildText(std::unique_ptr<CReport> report, const QString& name)
{
    m_saveAs = m_dir.file(name);
    QFile::remove(m_saveAs);
    {
        auto doc = Doc();
        EXPECT_FALSE(report->Build(doc.get()));
        report.reset();
    }
    return FileLines(m_saveAs);
}

std::unique_ptr<CPrintDoc> LetterTest::BuildPages(std::unique_ptr<CReport> report, const char* section)
{
    auto doc = Doc();
    doc->SetupPage(QString::fromLatin1(section));
    EXPECT_TRUE(report->Build(doc.get()));
    return doc;
}

namespace {

// A record of the reunion information table stored in the open reunion.
template <class Record> void SaveInfo(const Record& r)
{
    CTableOpen<CReunionInfoTable> info(g_ReunionInfoTable);
    ASSERT_TRUE(info);
    ASSERT_EQ(r.Save(g_ReunionInfoTable), r4success);
}

} // namespace

void LetterTest::SetUp()
{
    ReportTest::SetUp();
}

void LetterTest::SetContacts(const QString& title, const QString& logo, const QString& returnAddress,
    const QString& webSite, const QString& phone, const QString& email)
{
    CContactsRecord r;
    r.m_strTitle = title;
    r.m_strLogo = logo;
    r.m_strReturnAddress = returnAddress;
    r.m_strWebSite = webSite;
    r.m_strPhone = phone;
    r.m_strEmail = email;
    SaveInfo(r);
}

void LetterTest::SetLocation(const QString& where, const QString& directions, const QString& address)
{
    CLocationRecord r;
    r.m_strWhere = where;
    r.m_strDirections = directions;
    r.m_strAddress = address;
    SaveInfo(r);
}

void LetterTest::SetLodging(const QString& text)
{
    CLodgingRecord r;
    r.m_strText = text;
    SaveInfo(r);
}

void LetterTest::SetDates(const QString& start, const QString& end)
{
    CTableOpen<CReunionInfoTable> info(g_ReunionInfoTable);
    ASSERT_TRUE(info);
    ASSERT_EQ(g_ReunionInfoTable.SetDates(start, end), r4success);
}

void LetterTest::AddActivity(const char* type, const QString& name, const QString& date, const QString& time)
{
    CTableOpen<CActivityTable> a(g_ActivityTable);
    ASSERT_TRUE(a);
    a->AppendNew();
    a->m_Type.assign(TableBytes(QString::fromLatin1(type)));
    a->m_Name.assign(TableBytes(name));
    a->m_StartDate.assign(TableBytes(date));
    a->m_StartTime.assign(TableBytes(time));
    ASSERT_EQ(a->append(), r4success);
}

QString LetterTest::Picture(const QString& name, int width, int height) const
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    const QString path = m_dir.file(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

std::vector<PlacedText> LetterTest::Placed(const QString& page)
{
    std::vector<PlacedText> placed;
    int flags = 0;
    int slot = 0;
    int cpx = 0;
    int cpy = 0;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page)) {
        switch (r.tag) {
        case pagerec::Tag::Move:
            cpx = r.num(0);
            cpy = r.num(1);
            break;
        case pagerec::Tag::Just:
            flags = r.num(0);
            break;
        case pagerec::Tag::Font:
            slot = r.num(0);
            break;
        case pagerec::Tag::Text:
            if (!r.text.isEmpty()) {
                const bool followsCp = (flags & pagerec::kJustUpdateCP) != 0;
                placed.push_back({ followsCp ? cpx : r.num(0), followsCp ? cpy : r.num(1), slot, r.text });
            }
            break;
        default:
            break;
        }
    }
    return placed;
}

QStringList LetterTest::Shown(const QString& page)
{
    QStringList texts;
    for (const PlacedText& p : Placed(page))
        texts << p.text;
    return texts;
}

QStringList LetterTest::FileLines(const QString& path)
{
    return QString::fromUtf8(kftest::readFile(path)).split(QStringLiteral("\r\n"));
}
