#include "print/HeaderSections.h"

#include <algorithm>

namespace {

// The longest beginning of text that, followed by the ellipsis, is at most
// room wide; never ends inside a surrogate pair.
QString CutWithEllipsis(const QString& text, int room, const std::function<int(const QString&)>& width)
{
    static const QString kEllipsis = QString(QChar(0x2026));
    qsizetype lo = 0;
    qsizetype hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (width(text.left(mid) + kEllipsis) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo > 0 && text[lo - 1].isHighSurrogate())
        --lo;
    return text.left(lo).trimmed() + kEllipsis;
}

} // namespace

std::array<HeaderSection, 3> FitHeaderSections(const std::array<HeaderSection, 3>& sections, int width,
    int gap, const std::function<int(int section, const QString& text, int pointSize)>& measure)
{
    const bool filled[3]
        = { !sections[0].text.isEmpty(), !sections[1].text.isEmpty(), !sections[2].text.isEmpty() };
    const int third = width / 3;
    const int others = (filled[0] ? 1 : 0) + (filled[1] ? 1 : 0) + (filled[2] ? 1 : 0) - 1;
    int rooms[3];
    if (others <= 0) {
        rooms[0] = rooms[1] = rooms[2] = width;
    } else if (!filled[1]) {
        // Left and right share the line, each up to its middle.
        rooms[0] = rooms[2] = width / 2 - gap / 2;
        rooms[1] = 0;
    } else {
        rooms[0] = rooms[2] = third - gap;
        rooms[1] = third;
    }
    std::array<HeaderSection, 3> out = sections;
    for (int i = 0; i < 3; ++i) {
        HeaderSection& s = out[static_cast<size_t>(i)];
        const int room = std::max(0, rooms[i]);
        if (s.text.isEmpty() || measure(i, s.text, s.pointSize) <= room)
            continue;
        // The largest smaller size that fits, the floor at the least.
        const int floor = std::min(s.pointSize, kHeaderFloorPoints);
        int lo = floor;
        int hi = std::max(floor, s.pointSize - 1);
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (measure(i, s.text, mid) <= room)
                lo = mid;
            else
                hi = mid - 1;
        }
        s.pointSize = lo;
        if (measure(i, s.text, lo) > room) {
            const int size = lo;
            s.text = CutWithEllipsis(s.text, room, [&](const QString& t) { return measure(i, t, size); });
        }
    }
    return out;
}
