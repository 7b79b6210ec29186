/*
 * Builds the list of page numbers to print, then sends such a list through one printer job. The
 * sequence is plain data, so ranges, filters and copies are settled before the printer is touched.
 * For each number the loop asks the caller, advances the paper, loads the page's records and
 * renders them.
 */
#include "print/PrintLoop.h"

#include "print/PrintDoc.h"
#include "print/PrintServices.h"

#include <QPainter>

#include <algorithm>

std::vector<int> PrintPageSequence(int from, int to, PageFilter filter, int copies)
{
    if (from > to)
        std::swap(from, to);
    std::vector<int> pages;
    for (int copy = 0; copy < copies; ++copy) {
        // Range 5 to 2 with the odd filter and two copies gives 3, 5, 3, 5.
        for (int e = from; e <= to; ++e) {
            if (filter == PageFilter::Odd && e % 2 == 0)
                continue;
            if (filter == PageFilter::Even && e % 2 != 0)
                continue;
            pages.push_back(e);
        }
    }
    return pages;
}

PrintResult PrintPageList(
    CPrintDoc& doc, const std::vector<int>& pages, const std::function<bool(int page)>& beforePage)
{
    if (pages.empty())
        return PrintResult::NoPages;
    CPrinterDevice* printer = doc.m_pPrinter.get();
    if (!printer || !printer->StartJob(doc.m_szJobName))
        return PrintResult::JobFailed;
    RENDERTARGET paper = doc.PaperTarget();
    paper.bDither
        = GetPrintServices().profileInt(QStringLiteral("Startup"), QStringLiteral("Dither"), 1) != 0;
    PrintResult result = PrintResult::Printed;
    bool first = true;
    for (int e : pages) {
        if (beforePage && !beforePage(e)) {
            result = PrintResult::Cancelled;
            break;
        }
        // The sheet advances between pages only, after beforePage has agreed, so neither a
        // cancelled nor a finished job ends with a blank sheet.
        if (!first && !printer->NewPage())
            break;
        first = false;
        QPainter* painter = printer->JobPainter();
        if (!painter)
            break;
        doc.LoadPage(e);
        // Records start at the printable area; the job paints from the
        // sheet's corner.
        painter->save();
        painter->translate(printer->PrintingOffset());
        doc.RenderPage(*painter, paper, e);
        painter->restore();
    }
    // A job the printer could not finish (a PDF file that could not be
    // written whole) is a failure, whatever was sent.
    if (!printer->EndJob())
        result = PrintResult::NotFinished;
    // The loop loaded other pages through e without assigning m_nCurPage, which still names the
    // previewed one.
    doc.LoadPage(doc.m_nCurPage);
    return result;
}
