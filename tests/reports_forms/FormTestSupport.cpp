/*
 * Turns the page records of a built form preview into comparable tokens, and holds the tokens
 * expected of the paper forms. ReadForm parses the pages into FormText entries, Tokens renders one
 * string per entry, and JoinedTokens also merges wrapped pieces, with the expected list as its
 * guide. The helpers in the unnamed namespace spell the expected lists in the same token format,
 * so a change to the suffixes or the slot prefix in Tokens must be made there too. Forms pairs
 * each report factory with its list.
 */
#include "FormTestSupport.h"

#include "print/PageRecords.h"

namespace formtest {

std::vector<FormText> ReadForm(CPrintDoc& doc)
{
    std::vector<FormText> texts;
    for (int page = 1; page <= doc.m_nPageCount; ++page) {
        // The slot holds from one text to the next until another Font record changes it. A text
        // before the page's first Font record keeps -1.
        int slot = -1;
        std::optional<pagerec::PageRecord> line;
        for (const pagerec::PageRecord& r : pagerec::ParsePage(doc.PageText(page))) {
            if (r.tag == pagerec::Tag::Font) {
                slot = r.num(0);
            } else if (r.tag == pagerec::Tag::HLine) {
                // Two lines in a row mean the first never met its label. It becomes an entry of
                // its own, so it shows up in the comparison instead of being overwritten.
                if (line)
                    texts.push_back({ page, slot, QStringLiteral("<line alone>") });
                line = r;
            } else if (r.tag == pagerec::Tag::Text) {
                FormText t { page, slot, r.text, r.num(0), r.num(1) };
                // Only the first text after a line gets it; the reset keeps the next text from
                // claiming the same line.
                if (line) {
                    t.line = true;
                    t.lineX = line->num(0);
                    t.lineY = line->num(1);
                    // The record's third number is a length, not an end: a line starting at 300
                    // with length 500 ends at 800.
                    t.lineEnd = line->num(0) + line->num(2);
                    line.reset();
                }
                texts.push_back(t);
            }
        }
        // The pending line belongs to this page's scope, so it cannot pair with the first text of
        // the next page.
        if (line)
            texts.push_back({ page, slot, QStringLiteral("<line alone>") });
    }
    return texts;
}

QStringList Tokens(const std::vector<FormText>& texts, int width)
{
    QStringList tokens;
    for (const FormText& t : texts) {
        // The text is filled in last, so a percent sign with a digit in it is not taken for a
        // place marker.
        QString token = QStringLiteral("%1:%2").arg(t.slot).arg(t.text);
        if (t.line) {
            // Measured from the text's left edge, not the line's. With width 1000, a text at x 100
            // and a line ending at 600 give a reach of 500 and the suffix "_W/2".
            const int reach = t.lineEnd - t.x;
            // The match is exact, with integer division for the fractions. A reach that fits none
            // is written as its number, such as "_480", so a failed comparison shows the actual
            // length.
            if (reach == width)
                token += QStringLiteral("_W");
            else if (reach == width / 2)
                token += QStringLiteral("_W/2");
            else if (reach == width / 4)
                token += QStringLiteral("_W/4");
            else
                token += QStringLiteral("_%1").arg(reach);
        }
        tokens << token;
    }
    return tokens;
}

QStringList JoinedTokens(const std::vector<FormText>& texts, int width, const QStringList& expected,
    const std::function<bool(const QString& token)>& labelFits)
{
    // One piece per text in the same order, which is why i can index both pieces and texts below.
    const QStringList pieces = Tokens(texts, width);
    QStringList joined;
    qsizetype i = 0;
    for (const QString& want : expected) {
        // When the pieces run out the result stays shorter than the expected list, so missing
        // texts still fail the comparison.
        if (i >= pieces.size())
            break;
        QString have = pieces[i++];
        // One past the first colon: 2 for "1:Name:_W". Later colons belong to the label and do not
        // matter.
        const qsizetype slotEnd = have.indexOf(u':') + 1;
        // Pieces are added only while the text so far is a true beginning of the expected token.
        // "1:How " followed by "1:often?" becomes "1:How often?", the second slot prefix being
        // dropped. No blank is put back, so the pieces must carry their own. A piece with a line
        // or in another slot starts a new token and is left alone.
        while (have != want && want.startsWith(have) && i < pieces.size()
            && !texts[static_cast<size_t>(i)].line && pieces[i].left(slotEnd) == have.left(slotEnd))
            have += pieces[i++].mid(slotEnd);
        // A label cut at its field: the token's label begins with it, and
        // whatever line is left reaches the field's end.
        const qsizetype mark = want.indexOf(QStringLiteral("_W"));
        if (have != want && mark > 0 && !labelFits(want)) {
            const qsizetype haveMark = have.indexOf(QStringLiteral("_W"));
            const QString label = haveMark > 0 ? have.left(haveMark) : have;
            const bool sameField = haveMark < 0 || have.mid(haveMark) == want.mid(mark);
            if (sameField && want.left(mark).startsWith(label))
                have = want;
        }
        joined << have;
    }
    // Surplus pieces are kept, so texts beyond the expected ones make the result longer and the
    // comparison fails.
    while (i < pieces.size())
        joined << pieces[i++];
    return joined;
}

// Returns the first exact match, or null if there is none. The pointer refers into the caller's
// vector, so it holds only while that vector lives unchanged.
const FormText* Find(const std::vector<FormText>& texts, const QString& text)
{
    for (const FormText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

namespace {

QStringList Heading(const char* text)
{
    return { QStringLiteral("0:") + QLatin1String(text) };
}

// A section title is preceded by an empty text in the same slot, so it counts as two tokens.
QStringList Section(const char* text)
{
    return { QStringLiteral("0:"), QStringLiteral("0:") + QLatin1String(text) };
}

// Texts without a drawn line: the underscores in "____Yes" are characters of the text itself.
QStringList Lines(std::initializer_list<const char*> lines)
{
    QStringList tokens;
    for (const char* line : lines)
        tokens << QStringLiteral("1:") + QLatin1String(line);
    return tokens;
}

QStringList Fills(std::initializer_list<const char*> labels)
{
    QStringList tokens;
    for (const char* label : labels)
        tokens << QStringLiteral("1:") + QLatin1String(label) + QStringLiteral("_W");
    return tokens;
}

// Numbered(2) gives "1:1._W" and "1:2._W".
QStringList Numbered(int count)
{
    QStringList tokens;
    for (int n = 1; n <= count; ++n)
        tokens << QStringLiteral("1:%1._W").arg(n);
    return tokens;
}

// An empty label still needs its token, because ReadForm reports a line together with the text
// that follows it.
QStringList Blanks(int count)
{
    return QStringList(count, QStringLiteral("1:_W"));
}

// City reaches half the width, State and Zip a quarter each, which adds up to one full width. The
// leading blanks are part of the compared text.
const QStringList kAddress = {
    "1:Name:_W",
    "1:Address:_W",
    "1:City:_W/2",
    "1:  State:_W/4",
    "1:  Zip:_W/4",
    "1:Country:_W/2",
    "1:  New address?  ____Yes  ____No",
    "1:Phone:_W/2",
    "1:  Email:_W/2",
    "1:Website:_W",
};

// The order is the reading order of the preview. Page breaks leave no trace, since Tokens ignores
// the page number.
QStringList Survey()
{
    return Heading("Please help us keep our records up to date.") + kAddress
        + Section("Family member names and birthdates (use back if needed)") + Numbered(8)
        + Section("What would you like to see in a family reunion?")
        + Lines({ "We are considering holding a family reunion, and would like your input.",
            "Would you and your family attend a family reunion?  ____Yes  ____No  ____Don't know",
            "How long should the reunion be?  ____1 day  ____Weekend  ____Long weekend  ____Longer",
            "How often?  ____Every year  ____Every other year  ____Just once  ____Other",
            "What meal options would you prefer? ____Potluck  ____Catered  ____Buffet  ____Other",
            "Would you be willing to help with the reunion planning? ____Yes  ____No  ____Depends",
            "In what area(s)? ____Planning  ____Food  ____Activities ____Setup  ____Other" })
        + Section("Do you have any ideas for our reunion? (use back if needed)")
        + Fills(
            { "Location ideas", "Best time of year", "Food ideas", "Activity ideas", "Any additional ideas" })
        + Blanks(2) + Section("Financial Considerations")
        + Lines({ "What would be a reasonable cost per family? ____________" })
        + Fills({ "Do you have any good fund raising ideas?" }) + Blanks(1)
        + Section("Do you have names and addresses of families we might be missing?") + Numbered(4);
}

// "Why or why not?" occurs twice with identical tokens, so only its position in the list tells the
// two apart.
QStringList Evaluation()
{
    return Heading("Entering your name is optional if required to express your true feelings") + kAddress
        + Section("General feelings about this year's reunion")
        + Lines({ "Did you enjoy the reunion this year?  ____ Yes  ____No" })
        + Fills({ "     Why or why not?" })
        + Lines({ "If you have children, did they enjoy the reunion?  ____ Yes  ____No" })
        + Fills({ "     Why or why not?" })
        + Lines({ "How was the reunion length?  ____Too long  ____Too short  ____Just right",
            "How was the number of activities?  ____Too many  ____Too few  ____Just right" })
        + Fills({ "What was your favorite activity?", "What was your least favorite activity?" })
        + Lines({ "Did you like the food?  ____Yes  ____No  ____Some of it  ____Most of it" })
        + Fills({ "     Which food would you have again?", "     Which food would you *not* have again?",
            "What one thing should we definitely do again next year?" })
        + Blanks(2) + Fills({ "If you could change one thing about the reunion, what would it be?" })
        + Blanks(2) + Section("Do you have any suggestions for future reunions?")
        + Lines({ "How long should the reunion be?  ____One day  ____Weekend  ____Long weekend  ____Longer" })
        + Fills(
            { "Location ideas", "Best time of year", "Food ideas", "Activity ideas", "Any additional ideas" })
        + Blanks(3) + Section("The Bottom Line")
        + Lines({ "Should we hold another family reunion?  ____Yes  ____No",
            "How soon?  ____Next year  ____In 2 years  ____Longer",
            "Do you plan on coming to our next family reunion?  ____Yes  ____No" });
}

QStringList Registration()
{
    return Heading("Please help us keep our records up to date.") + kAddress + Fills({ "Anniversary:" })
        + Section("Family member names and birthdates (use back if needed)") + Numbered(8)
        + Section("Additional information")
        + Lines({ "Would you be willing to help plan a future reunion?  ____ Yes  ____No  ____Depends",
            "Would you be interested in a family directory?  ____ Yes  ____No  ____Depends",
            "Would you be interested in a family cookbook?  ____ Yes  ____No  ____Depends",
            "Would you be interested in a family newsletter?  ____ Yes  ____No  ____Depends" })
        + Fills({ "Any additional comments" }) + Blanks(3)
        + Section("Do you have names and addresses of families we might be missing?") + Numbered(4);
}

} // namespace

const std::vector<FormCase>& Forms()
{
    // Built on the first call and kept for the rest of the program, so returned references stay
    // valid. Each call of a factory makes a new report, so no report state passes between tests.
    static const std::vector<FormCase> forms = {
        { "survey", "Survey", "Kinfold Survey", [] { return std::make_unique<CSurveyReport>(); }, Survey() },
        { "evaluation", "Evaluation", "Kinfold Evaluation Form",
            [] { return std::make_unique<CEvaluationReport>(); }, Evaluation() },
        { "sign-in", "Registration", "Sign-in Sheet", [] { return std::make_unique<CRegistrationReport>(); },
            Registration() },
    };
    return forms;
}

} // namespace formtest
