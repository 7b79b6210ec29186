#pragma once
// The three sections of a page header or footer line fitted to their room,
// as a word processor's header keeps its left, centre and right parts: each
// keeps to its third of the line (a section alone on its line, or beside an
// empty centre, takes the room left free), in a smaller size of its font
// when it is wider, and only below the smallest readable size is it cut,
// with an ellipsis that shows the cut.

#include <QString>

#include <array>
#include <functional>

struct HeaderSection {
    QString text;
    int pointSize = 0;
};

// The smallest size a section is made, in points.
constexpr int kHeaderFloorPoints = 6;

// sections: left, centre, right, each with its font's size; width: the
// line's width; gap: what keeps neighbours apart; measure: the width of a
// section's text at a size, in the units of width.  Returns the sections
// as they are to be drawn (an empty section stays empty).
std::array<HeaderSection, 3> FitHeaderSections(const std::array<HeaderSection, 3>& sections, int width,
    int gap, const std::function<int(int section, const QString& text, int pointSize)>& measure);
