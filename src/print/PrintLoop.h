#pragma once
// The pages a print command sends, and the loop that sends them: one job of
// one copy to the queue, each page rendered by the document's renderer at
// printer resolution.

#include <functional>
#include <vector>

class CPrintDoc;

// Which pages of a range are printed.
enum class PageFilter { All = 0, Odd = 1, Even = 2 };

// The pages in printing order: for each copy, the pages from..to (either
// order) that pass the filter; copies are not collated by page.
std::vector<int> PrintPageSequence(int from, int to, PageFilter filter, int copies);

// JobFailed: the job could not start; NotFinished: it started but could not
// be ended as a whole job (nothing, or an old file, stands where it went).
enum class PrintResult { Printed, Cancelled, NoPages, JobFailed, NotFinished };

// Prints the pages in order as one job named m_szJobName.  beforePage runs
// before each page with the page number and returns false to cancel (the
// pages already sent stay printed and the job is ended normally).  With no
// pages no job is started.  The previewed page is loaded again afterwards.
PrintResult PrintPageList(
    CPrintDoc& doc, const std::vector<int>& pages, const std::function<bool(int page)>& beforePage = {});
