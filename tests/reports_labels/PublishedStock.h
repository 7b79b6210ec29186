#pragma once
// The label and badge sheets the shipped catalogues offer, as their makers
// publish them: cells across and down, the size of one cell, the pitch from
// one cell's edge to the next one's and the first cell's distance from the
// paper's top left corner, in inches, on US Letter paper.  Written from the
// published dimensions, not from the catalogues, so the tests can hold the
// catalogues and the printed pages to them.

#include <vector>

struct PublishedStock {
    const char* file; // the catalogue that offers the sheet
    const char* desc1;
    const char* desc2;
    const char* desc3;
    int cols, rows;
    double width, height; // one cell
    double left, top; // the first cell's edges from the paper's corner
    double pitchX, pitchY;
    double paperWidth = 8.5;
    double paperHeight = 11.0;
};

inline const std::vector<PublishedStock>& PublishedStocks()
{
    static const std::vector<PublishedStock> stocks = {
        { "KFLAB.INI", "Address", "30 per sheet", "2 5/8 x 1 in", 3, 10, 2.625, 1, 5.0 / 32, 0.5, 2.78125,
            1 },
        { "KFLAB.INI", "Address", "20 per sheet", "4 x 1 in", 2, 10, 4, 1, 5.0 / 32, 0.5, 4.1875, 1 },
        { "KFLAB.INI", "Address", "14 per sheet", "4 x 1 1/3 in", 2, 7, 4, 4.0 / 3, 5.0 / 32, 5.0 / 6, 4.1875,
            4.0 / 3 },
        { "KFLAB.INI", "Shipping", "10 per sheet", "4 x 2 in", 2, 5, 4, 2, 5.0 / 32, 0.5, 4.1875, 2 },
        { "KFLAB.INI", "Shipping", "6 per sheet", "4 x 3 1/3 in", 2, 3, 4, 10.0 / 3, 5.0 / 32, 0.5, 4.1875,
            10.0 / 3 },
        { "KFLAB.INI", "Return address", "80 per sheet", "1 3/4 x 1/2 in", 4, 20, 1.75, 0.5, 9.0 / 32, 0.5,
            2.0625, 0.5 },
        { "KFLAB.INI", "Full sheet", "1 per sheet", "8 1/2 x 11 in", 1, 1, 8.5, 11, 0, 0, 8.5, 11 },
        { "KFNTAG.INI", "Name badge", "8 per sheet", "3 3/8 x 2 1/3 in", 2, 4, 3.375, 7.0 / 3, 11.0 / 16,
            7.0 / 12, 3.75, 2.5 },
        { "KFNTAG.INI", "Name badge insert", "6 per sheet", "4 x 3 in", 2, 3, 4, 3, 0.25, 1, 4, 3 },
        { "KFNTAG.INI", "Badge card", "10 per sheet", "3 1/2 x 2 in", 2, 5, 3.5, 2, 0.75, 0.5, 3.5, 2 },
        { "KFNTAG.INI", "Address label", "30 per sheet", "2 5/8 x 1 in", 3, 10, 2.625, 1, 5.0 / 32, 0.5,
            2.78125, 1 },
        { "KFNTAG.INI", "Shipping label", "10 per sheet", "4 x 2 in", 2, 5, 4, 2, 5.0 / 32, 0.5, 4.1875, 2 },
    };
    return stocks;
}
