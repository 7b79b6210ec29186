// Prints mailing labels and name tags of a reunion with long names and
// five-line addresses to a PDF file through the program's own print path, at
// the report's default size and larger, on Letter and A4 systems, and reads
// the file back with poppler: every word (pdftotext -bbox) inside its
// label's published cell or inside its badge's border, no two words on one
// another, every mark of the rendered page inside a cell, and every family
// or person whose lines are not all printed whole named in the build's
// message; the others keep every word, the surname and the postal code
// among them.

#include "LabelTestSupport.h"
#include "PublishedStock.h"

#include "platform/printer/QtPrinterDevice.h"
#include "reports/LabelCatalogue.h"
#include "reports/LabelLayout.h"
#include "reports/MailLabelsReport.h"
#include "reports/NameTagsReport.h"
#include "util/CIniFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A printer that cannot print the given inches at the left of the sheet
// and a quarter inch at the other sides, as a desk printer's queue reports.
class CLeftEdgePdfPrinter : public CQtPrinterDevice {
public:
    CLeftEdgePdfPrinter(const QString& pdf, double leftInches)
        : CQtPrinterDevice(pdf)
        , m_left(leftInches)
    {
    }
    QRect PrintableArea() const override
    {
        const QSize sheet = PhysicalPageSize();
        const int left = static_cast<int>(std::lround(DpiX() * m_left));
        const int ex = DpiX() / 4;
        const int ey = DpiY() / 4;
        return QRect(left, ey, sheet.width() - left - ex, sheet.height() - 2 * ey);
    }

private:
    double m_left;
};

struct FitCase {
    const char* file; // the catalogue
    const char* desc2; // the stock's count per sheet
    int pointSize;
    const char* paper; // the system's paper
    const char* face = "Times New Roman";
};

std::string FitCaseName(const ::testing::TestParamInfo<FitCase>& info)
{
    const FitCase& c = info.param;
    QString name
        = QStringLiteral("%1_%2_%3pt_%4")
              .arg(QString::fromLatin1(c.file).section(QLatin1Char('.'), 0, 0), QString::fromLatin1(c.desc2))
              .arg(c.pointSize)
              .arg(QString::fromLatin1(c.paper))
        + QLatin1Char('_') + QString::fromLatin1(c.face);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return name.toStdString();
}

std::vector<FitCase> FitCases()
{
    std::vector<FitCase> all;
    const std::pair<const char*, const char*> stocks[] = { { "KFLAB.INI", "80 per sheet" },
        { "KFLAB.INI", "30 per sheet" }, { "KFLAB.INI", "20 per sheet" }, { "KFNTAG.INI", "30 per sheet" },
        { "KFNTAG.INI", "10 per sheet" }, { "KFNTAG.INI", "8 per sheet" } };
    for (const auto& [file, desc2] : stocks)
        for (int size : { 10, 14, 24 })
            for (const char* paper : { "letter", "a4" })
                all.push_back({ file, desc2, size, paper });
    // A sans face (the second font set of the suite changes which one).
    for (const auto& [file, desc2] : stocks)
        all.push_back({ file, desc2, 14, "letter", "Arial" });
    return all;
}

const PublishedStock& StockOf(const char* file, const char* desc2)
{
    for (const PublishedStock& s : PublishedStocks())
        if (QLatin1String(s.file) == QLatin1String(file) && QLatin1String(s.desc2) == QLatin1String(desc2))
            return s;
    ADD_FAILURE() << "no published stock " << file << " " << desc2;
    return PublishedStocks().front();
}

// Label k (0-based) of a sheet, in points from the paper's corner.
QRectF CellPoints(const PublishedStock& s, int k)
{
    const int col = k % s.cols;
    const int row = k / s.cols;
    return QRectF((s.left + col * s.pitchX) * 72, (s.top + row * s.pitchY) * 72, s.width * 72, s.height * 72);
}

constexpr int kLabels = 24;

// What label k holds: each word carries the label's number, so a word found
// on the page tells its label.
struct LabelText {
    QString given, surname, street1, street2, city, state, postCode, country;
    QString surnameWord() const { return surname; }
};

LabelText TextOf(int k)
{
    const QString n = QString::number(k + 1).rightJustified(3, QLatin1Char('0'));
    LabelText t;
    t.surname = QStringLiteral("Featherstonehaugh") + n;
    switch (k % 4) {
    case 0: // a long name and all five lines
        t.given = QStringLiteral("Christopher%1 and%1 Elizabeth%1").arg(n);
        t.street1 = QStringLiteral("12%1 Sycamore%1 Boulevard%1").arg(n);
        t.street2 = QStringLiteral("Apartment%1 4B%1").arg(n);
        t.city = QStringLiteral("Freiburg%1 im%1 Breisgau%1").arg(n);
        t.state = QStringLiteral("BW%1").arg(n);
        t.postCode = QStringLiteral("79%1").arg(n);
        t.country = QStringLiteral("Germany%1").arg(n);
        break;
    case 1: // a short name on one line
        t.given = QStringLiteral("Al%1").arg(n);
        t.surname = QStringLiteral("Ng") + n;
        t.street1 = QStringLiteral("1%1 Elm%1").arg(n);
        break;
    case 2: // a long name and the place
        t.given = QStringLiteral("Maximiliana%1 Wilhelmina%1").arg(n);
        t.city = QStringLiteral("Springfield%1").arg(n);
        t.state = QStringLiteral("IL%1").arg(n);
        t.postCode = QStringLiteral("62%1").arg(n);
        break;
    default: // three lines of common length
        t.given = QStringLiteral("Mary%1").arg(n);
        t.surname = QStringLiteral("Johnson") + n;
        t.street1 = QStringLiteral("45%1 Oak%1 Street%1").arg(n);
        t.city = QStringLiteral("Portland%1").arg(n);
        t.state = QStringLiteral("OR%1").arg(n);
        t.postCode = QStringLiteral("97%1").arg(n);
        break;
    }
    return t;
}

QStringList Words(const QStringList& texts)
{
    QStringList words;
    for (const QString& t : texts)
        words += t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words;
}

class LabelFitTest : public LabelTest, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override
    {
        LabelTest::SetUp();
        m_hadPaperSize = qEnvironmentVariableIsSet("PAPERSIZE");
        m_paperSize = qgetenv("PAPERSIZE");
        qputenv("PAPERSIZE", GetParam().paper);
    }
    void TearDown() override
    {
        if (m_hadPaperSize)
            qputenv("PAPERSIZE", m_paperSize);
        else
            qunsetenv("PAPERSIZE");
        LabelTest::TearDown();
    }

    // The settings the dialog writes for the stock's shipped row.
    void ChooseStock(const PublishedStock& s, bool labels, int pointSize, const char* face) const
    {
        const QString shipped = QDir(QStringLiteral(KINFOLD_SHIPPED_DATA)).filePath(QLatin1String(s.file));
        const QString copy = m_program.file(QLatin1String(s.file));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(shipped, copy));
        const CLabelCatalogue catalogue(
            copy, labels ? QStringLiteral("NumLabels") : QStringLiteral("NumNameTags"));
        const QString text
            = QStringList({ QLatin1String(s.desc1), QLatin1String(s.desc2), QLatin1String(s.desc3) })
                  .join(QLatin1Char('\t'));
        int id = 0;
        for (const auto& row : catalogue.Rows())
            if (row.text == text)
                id = row.id;
        ASSERT_GT(id, 0);
        const char* section = labels ? CMailLabelsReport::kSection : CNameTagsReport::kSection;
        WriteSettings(QByteArray("[") + section
            + "]\r\nFilter=0\r\nIncludeCity=1\r\nStartRow=1\r\nStartCol=1\r\n"
            + (labels ? "LabelID=" : "NameTagID=") + QByteArray::number(id)
            + "\r\nPointSize=" + QByteArray::number(pointSize) + "\r\nFaceName=" + face + "\r\n");
        CIniFile ini(SettingsPath());
        ASSERT_TRUE(WriteLayout(ini, QLatin1String(section), catalogue.Layout(id)));
    }

    // The reunion: for labels one family per label, for name tags one
    // person per badge, each in a family of their own.
    void AddReunion(bool labels)
    {
        for (int k = 0; k < kLabels; ++k) {
            const LabelText t = TextOf(k);
            const QByteArray surname = t.surname.toUtf8(), given = t.given.toUtf8(),
                             street1 = t.street1.toUtf8(), city = t.city.toUtf8(), state = t.state.toUtf8(),
                             post = t.postCode.toUtf8();
            if (labels) {
                AddFullFamily({ surname.constData(), given.constData(), street1.constData(), city.constData(),
                                  state.constData(), post.constData() },
                    t.street2.toUtf8().constData(), t.country.toUtf8().constData());
            } else {
                const long family
                    = AddFamily({ surname.constData(), "", "", city.constData(), state.constData() });
                AddPerson(family, { given.constData(), surname.constData() });
            }
        }
    }

    // The lines label k prints when whole.
    static QStringList LinesOf(int k, bool labels)
    {
        const LabelText t = TextOf(k);
        const QString name = t.given + QLatin1Char(' ') + t.surname;
        QString place = t.city;
        if (!t.state.isEmpty())
            place += (place.isEmpty() ? QString() : QStringLiteral(", ")) + t.state;
        if (!labels)
            return { name, place };
        if (!t.postCode.isEmpty())
            place += (place.isEmpty() ? QString() : QStringLiteral(" ")) + t.postCode;
        QStringList lines { name };
        for (const QString& line : { t.street1, t.street2, place, t.country })
            if (!line.isEmpty())
                lines << line;
        return lines;
    }

private:
    bool m_hadPaperSize = false;
    QByteArray m_paperSize;
};

constexpr int kRenderDpi = 100;

TEST_P(LabelFitTest, EveryWordWholeInsideItsLabelOrBorderAndEveryCutSaid)
{
    const FitCase& c = GetParam();
    const PublishedStock& s = StockOf(c.file, c.desc2);
    const bool labels = QLatin1String(c.file) == QLatin1String("KFLAB.INI");
    ChooseStock(s, labels, c.pointSize, c.face);
    AddReunion(labels);

    const QString pdf = m_user.file(QStringLiteral("fit.pdf"));
    {
        auto doc = std::make_unique<CPrintDoc>(std::make_unique<CQtPrinterDevice>(pdf));
        ASSERT_TRUE(doc->m_bPrinterOK);
        const char* section = labels ? CMailLabelsReport::kSection : CNameTagsReport::kSection;
        doc->SetupPage(QString::fromLatin1(section));
        if (labels) {
            CMailLabelsReport report;
            ASSERT_TRUE(report.Build(doc.get()));
        } else {
            CNameTagsReport report;
            ASSERT_TRUE(report.Build(doc.get()));
        }
        ASSERT_EQ(PrintWhole(*doc), PrintResult::Printed);
    }

    // Who the build said did not fit.
    ASSERT_LE(m_messages.size(), 1) << m_messages.join(QLatin1Char('\n')).toStdString();
    QSet<QString> said;
    if (!m_messages.isEmpty()) {
        const QString prefix
            = QString::fromLatin1(labels ? CMailLabelsReport::kNotFitted : CNameTagsReport::kNotFitted)
                  .arg(6)
                  .arg(QString());
        ASSERT_TRUE(m_messages[0].startsWith(prefix)) << m_messages[0].toStdString();
        for (const QString& name : m_messages[0].mid(prefix.size()).split(QLatin1Char('\n')))
            said.insert(name);
    }

    const int cells = s.cols * s.rows;
    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), static_cast<size_t>((kLabels + cells - 1) / cells));
    // Labels keep a hundredth of an inch; badges keep inside the border
    // drawn an eighth of an inch inside the cell.
    const double keep = labels ? -0.01 * 72 : 0.125 * 72 - 0.01 * 72;
    static const QRegularExpression number(QStringLiteral("(\\d{3})\\W*$"));
    // The labels come in name order: surname, then given names.
    std::vector<int> order(kLabels);
    for (int k = 0; k < kLabels; ++k)
        order[static_cast<size_t>(k)] = k;
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        const LabelText ta = TextOf(a), tb = TextOf(b);
        const QString ka = ta.surname.toUpper() + QLatin1Char(',') + ta.given.toUpper();
        const QString kb = tb.surname.toUpper() + QLatin1Char(',') + tb.given.toUpper();
        return ka < kb;
    });
    std::vector<int> position(kLabels);
    for (int i = 0; i < kLabels; ++i)
        position[static_cast<size_t>(order[static_cast<size_t>(i)])] = i;
    std::map<int, QStringList> found; // label -> its words as printed
    int outside = 0;
    int overlapping = 0;
    QStringList outsideWords;
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto& words = pages[p].words;
        for (size_t i = 0; i < words.size(); ++i) {
            const PdfWord& w = words[i];
            const QRegularExpressionMatch m = number.match(w.text);
            int k = m.hasMatch() ? m.captured(1).toInt() - 1 : -1;
            if (k < 0) {
                // A word cut at its label's edge has lost its number: the
                // label whose cell it stands in, which must have been said.
                const QPointF centre((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2);
                for (int j = 0; j < kLabels; ++j)
                    if (position[static_cast<size_t>(j)] / cells == static_cast<int>(p)
                        && CellPoints(s, position[static_cast<size_t>(j)] % cells).contains(centre)) {
                        const LabelText t = TextOf(j);
                        if (said.contains(t.given + QLatin1Char(' ') + t.surname))
                            k = j;
                    }
            }
            if (k < 0 || k >= kLabels || position[static_cast<size_t>(k)] / cells != static_cast<int>(p)) {
                ++outside;
                outsideWords << w.text;
                continue;
            }
            found[k] << w.text;
            const QRectF cell
                = CellPoints(s, position[static_cast<size_t>(k)] % cells).adjusted(keep, keep, -keep, -keep);
            if (w.xMin < cell.left() || w.yMin < cell.top() || w.xMax > cell.right()
                || w.yMax > cell.bottom()) {
                ++outside;
                outsideWords << w.text;
            }
            for (size_t j = i + 1; j < words.size(); ++j) {
                const PdfWord& o = words[j];
                constexpr double kTouch = 0.5;
                if (std::min(w.xMax, o.xMax) - std::max(w.xMin, o.xMin) > kTouch
                    && std::min(w.yMax, o.yMax) - std::max(w.yMin, o.yMin) > kTouch)
                    ++overlapping;
            }
        }
    }

    // Every label's words whole unless its family or person was named.
    int cut = 0;
    QStringList cutLabels;
    for (int k = 0; k < kLabels; ++k) {
        const LabelText t = TextOf(k);
        const QString name = t.given + QLatin1Char(' ') + t.surname;
        const QStringList expected = Words(LinesOf(k, labels));
        QStringList missing;
        for (const QString& word : expected)
            if (!found[k].contains(word))
                missing << word;
        if (said.contains(name)) {
            said.remove(name);
            continue;
        }
        if (!missing.isEmpty()) {
            ++cut;
            cutLabels << name + QStringLiteral(": ") + missing.join(QLatin1Char(' '));
        }
        // The name keeps its surname, the place its postal code.
        EXPECT_TRUE(found[k].contains(t.surname)) << name.toStdString();
        if (labels && !t.postCode.isEmpty()) {
            EXPECT_TRUE(found[k].contains(t.postCode)) << name.toStdString();
        }
    }
    EXPECT_TRUE(said.isEmpty()) << "named but not printed: "
                                << QStringList(said.values()).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(outside, 0) << outsideWords.mid(0, 10).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(overlapping, 0);
    EXPECT_EQ(cut, 0) << cutLabels.mid(0, 5).join(QLatin1Char('\n')).toStdString();
    RecordProperty("outside", outside);
    RecordProperty("overlapping", overlapping);
    RecordProperty("cut_unsaid", cut);
    RecordProperty(
        "said_cut", static_cast<int>(m_messages.isEmpty() ? 0 : m_messages[0].count(QLatin1Char('\n'))));

    // Every mark of the first sheet inside a cell (a badge's inside its
    // border's reach, an eighth of an inch in less the shadow's), none
    // across onto the next.
    const QString stem = QDir(m_user.path()).filePath(QStringLiteral("page"));
    int status = -1;
    kftest::runCommand(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-gray"), QStringLiteral("-f"),
            QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
            pdf, stem },
        &status);
    ASSERT_EQ(status, 0);
    const QImage page(stem + QStringLiteral(".pgm"));
    ASSERT_FALSE(page.isNull());
    constexpr double kClear = 0.02; // inches kept clear inside each cell's edges
    int stray = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) >= 200)
                continue;
            const QPointF at((x + 0.5) / kRenderDpi * 72, (y + 0.5) / kRenderDpi * 72);
            bool in = false;
            for (int k = 0; k < cells && !in; ++k)
                in = CellPoints(s, k)
                         .adjusted(kClear * 72, kClear * 72, -kClear * 72, -kClear * 72)
                         .contains(at);
            stray += in ? 0 : 1;
        }
    EXPECT_EQ(stray, 0) << "dark pixels outside every cell";
}

INSTANTIATE_TEST_SUITE_P(LongNamesAndAddresses, LabelFitTest, ::testing::ValuesIn(FitCases()), FitCaseName);

class BadgeEdgeTest : public LabelTest { };

// A queue that cannot print the first column's borders is said before the
// build; one that can print them says nothing.
TEST_F(BadgeEdgeTest, BordersThePrinterCannotReachAreSaidBeforeTheBuild)
{
    const long family = AddFamily({ "Adams", "", "", "Salem", "OR" });
    AddPerson(family, { "Ann", "Adams" });
    const struct {
        const char* what;
        const char* layout; // NumCols .. MarginsY
        double left; // inches the printer cannot print at the left
        bool said;
    } cases[] = {
        { "30 per sheet, 0.16 in margin, 0.30 in edge", "3 10 263 100 278 100 16 50", 0.30, true },
        { "30 per sheet, 0.16 in margin, 0.25 in edge", "3 10 263 100 278 100 16 50", 0.25, false },
        { "10 per sheet, 0.16 in margin, 0.30 in edge", "2 5 400 200 419 200 16 50", 0.30, true },
        { "8 per sheet, 0.69 in margin, 0.30 in edge", "2 4 338 233 375 250 69 58", 0.30, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings("[NameTags]\r\n");
        CIniFile ini(SettingsPath());
        ASSERT_TRUE(WriteLayout(ini, QStringLiteral("NameTags"), ParseLayoutParm(QLatin1String(c.layout))));
        m_messages.clear();
        auto doc = std::make_unique<CPrintDoc>(
            std::make_unique<CLeftEdgePdfPrinter>(m_user.file(QStringLiteral("edge.pdf")), c.left));
        ASSERT_TRUE(doc->m_bPrinterOK);
        doc->SetupPage(QString::fromLatin1(CNameTagsReport::kSection));
        CNameTagsReport report;
        ASSERT_TRUE(report.Build(doc.get()));
        EXPECT_EQ(m_messages,
            c.said ? QStringList({ QString::fromLatin1(CNameTagsReport::kBorderOffPrintable) })
                   : QStringList());
        // The text stays on the printable area all the same.
        for (const auto& r : Records(doc->PageText(1), pagerec::Tag::Text))
            EXPECT_GE(r.num(0), 0) << r.text.toStdString();
    }
}

} // namespace
