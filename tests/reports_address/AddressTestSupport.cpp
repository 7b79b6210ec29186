/*
 * Fills in family and person fields on records that already exist, and turns a page's print
 * records into placed runs of text. The setters open a table, seek the record by its id and assign
 * to the fields of the record found. Runs walks the page once, carrying the font, the
 * justification flag and whether a run is open from one record to the next, and RunTexts keeps
 * just the words of its result.
 */
#include "AddressTestSupport.h"

#include "store/CFamilyTable.h"
#include "store/CPersonTable.h"
#include "store/CTableOpen.h"
#include "store/TableSupport.h"

// All four fields are written, so a member left at its empty default blanks what the family had
// there. A failed assertion leaves this helper, but the calling test carries on.
void AddressReportTest::SetFamilyExtras(long familyId, const FamilyExtras& extras)
{
    CTableOpen<CFamilyTable> f(g_FamilyTable);
    ASSERT_TRUE(f);
    ASSERT_EQ(g_FamilyTable.seekDouble(static_cast<double>(familyId)), r4success);
    g_FamilyTable.m_Address2.assign(TableBytes(QString::fromUtf8(extras.address2)));
    g_FamilyTable.m_Country.assign(TableBytes(QString::fromUtf8(extras.country)));
    g_FamilyTable.m_Website.assign(TableBytes(QString::fromUtf8(extras.website)));
    g_FamilyTable.m_Note.assign(TableBytes(QString::fromUtf8(extras.note)));
}

void AddressReportTest::SetPersonNote(long personId, const QString& note)
{
    CTableOpen<CPersonTable> p(g_PersonTable);
    ASSERT_TRUE(p);
    ASSERT_EQ(g_PersonTable.SeekId(personId), r4success);
    g_PersonTable.m_Note.assign(TableBytes(note));
}

std::vector<TextRun> AddressReportTest::Runs(const QString& page)
{
    std::vector<TextRun> runs;
    // Set while texts continue from the current position; their own coordinates are then ignored
    // if a MOVE has opened a run.
    bool cp = false;
    bool open = false;
    int font = -1;
    for (const pagerec::PageRecord& r : pagerec::ParsePage(page)) {
        switch (r.tag) {
        case pagerec::Tag::Font:
            font = r.num(0);
            break;
        case pagerec::Tag::Just:
            cp = (r.num(0) & pagerec::kJustUpdateCP) != 0;
            break;
        case pagerec::Tag::Move:
            runs.push_back({ r.num(0), r.num(1), font, QString() });
            open = true;
            break;
        case pagerec::Tag::Text:
            if (cp && open) {
                // A font chosen between the MOVE and its first text counts for the run: MOVE, FONT
                // 2, TEXT gives font 2. Later font changes within the run are not recorded.
                if (runs.back().text.isEmpty())
                    runs.back().font = font;
                runs.back().text += r.text;
            } else {
                runs.push_back({ r.num(0), r.num(1), font, r.text });
                // A text placed by itself closes the run, so a later text cannot be joined to it
                // without a new MOVE.
                open = false;
            }
            break;
        default:
            break;
        }
    }
    std::vector<TextRun> kept;
    for (const TextRun& p : runs)
        if (!p.text.isEmpty())
            kept.push_back(p);
    return kept;
}

QStringList AddressReportTest::RunTexts(const QString& page)
{
    QStringList texts;
    for (const TextRun& p : Runs(page))
        texts << p.text;
    return texts;
}
