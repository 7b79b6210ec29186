/*
 * Builds a blank form from a list of items: the formitems helpers make them, a derived form's
 * Content returns them in order, and Build prints them one by one inside RunBuild. The document's
 * font and position carry over from item to item, so order matters: headings switch back to slot 1
 * for the questions after them, and a fill-in may leave its line open for the next item.
 */
#include "reports/PaperFormReport.h"

#include "print/PrintDoc.h"
#include "util/CIniFile.h"

#include <algorithm>

namespace formitems {

FORMITEM Heading(const char* text)
{
    return { FORMITEM::Kind::Heading, QString::fromLatin1(text) };
}

FORMITEM SectionHeading(const char* text)
{
    return { FORMITEM::Kind::Section, QString::fromLatin1(text) };
}

FORMITEM Line(const char* text)
{
    return { FORMITEM::Kind::Line, QString::fromLatin1(text) };
}

FORMITEM FillIn(const char* label, int divisor, bool newline)
{
    return { FORMITEM::Kind::FillIn, QString::fromLatin1(label), divisor, newline };
}

FORMITEMS Numbered(int count)
{
    FORMITEMS items;
    for (int n = 1; n <= count; ++n)
        items.push_back({ FORMITEM::Kind::FillIn, QStringLiteral("%1.").arg(n) });
    return items;
}

FORMITEMS Blanks(int count)
{
    // The count must not be negative, since the cast would turn it into a huge size; zero gives an
    // empty list.
    return FORMITEMS(static_cast<size_t>(count), FillIn(""));
}

FORMITEMS AddressBlock()
{
    // The divisors of a shared line add up to the text width: city 1/2, state 1/4 and zip 1/4,
    // where only the zip ends the line.
    return {
        FillIn("Name:"),
        FillIn("Address:"),
        FillIn("City:", 2, false),
        FillIn("  State:", 4, false),
        FillIn("  Zip:", 4),
        FillIn("Country:", 2, false),
        Line("  New address?  ____Yes  ____No"),
        FillIn("Phone:", 2, false),
        FillIn("  Email:", 2),
        FillIn("Website:"),
    };
}

FORMITEMS Join(std::initializer_list<FORMITEMS> parts)
{
    FORMITEMS items;
    for (const FORMITEMS& part : parts)
        items.insert(items.end(), part.begin(), part.end());
    return items;
}

} // namespace formitems

// ---------------------------------------------------------------------------

void CFormSettings::Keys(CSettingsKeys& keys)
{
    keys.Int(QStringLiteral("PrintTo"), m_nPrintTo);
    keys.Font(QString(), m_font);
}

// ---------------------------------------------------------------------------

CPaperFormReport::CPaperFormReport(const char* section, const char* title)
    : CReportWith(QString::fromLatin1(section), QString::fromLatin1(title), PrintToText)
{
}

CFormSettings CPaperFormReport::DefaultSettings() const
{
    return CFormSettings(DefaultReportFont(kPointSize));
}

bool CPaperFormReport::Build(CPrintDoc* pDoc)
{
    // The form cannot be cancelled once started: the wait dialog only
    // shows while it is built.
    BuildSteps steps;
    steps.body = [this](CReportWait&, CReportSelection*) {
        // The list is returned by value and lives until the loop ends, so the item references stay
        // valid.
        for (const FORMITEM& item : Content())
            PrintItem(item);
    };
    return RunBuild(pDoc, steps);
}

void CPaperFormReport::PrintItem(const FORMITEM& item)
{
    switch (item.kind) {
    case FORMITEM::Kind::Heading:
        m_pDoc->SetFont(0);
        m_pDoc->PrintWrapped(item.text);
        m_pDoc->SetFont(1);
        break;
    case FORMITEM::Kind::Section:
        m_pDoc->SetFont(0);
        m_pDoc->PrintText(QString(), true);
        m_pDoc->PrintWrapped(item.text);
        m_pDoc->SetFont(1);
        break;
    case FORMITEM::Kind::Line:
        // A question wider than the page wraps at its right edge.
        m_pDoc->PrintWrapped(item.text);
        break;
    case FORMITEM::Kind::FillIn:
        PrintFillIn(item);
        break;
    }
}

void CPaperFormReport::PrintFillIn(const FORMITEM& item)
{
    // A divisor below 1 counts as 1, which avoids a division by zero; a text width of 1000 with
    // divisor 4 gives 250.
    const int width = m_pDoc->m_rcText.width() / std::max(item.divisor, 1);
    // The text layout starts a new page before a label and its rule when
    // they no longer fit; a fill-in sharing the line starts after this one.
    m_pDoc->PrintFillIn(item.text, width, item.newline);
    // Moves on by the full width, however short the label: after a city of 500 and a state of 250,
    // the zip starts 750 along.
    if (!item.newline)
        m_pDoc->m_x += width;
}
