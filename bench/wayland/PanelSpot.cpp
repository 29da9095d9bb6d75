#include "PanelSpot.h"

#include <vector>

namespace bench {

namespace {

constexpr int enoughPixels = 4000;
// A row or column of the panel holds at least this many pixels of its colour, the caption's
// rows included; the picture's rows hold no such run.
constexpr int lineRun = 20;

} // namespace

std::optional<ScreenBox> PanelColourBox(const OutputFrame& frame)
{
    std::vector<int> perRow(std::size_t(frame.height), 0);
    std::vector<int> perColumn(std::size_t(frame.width), 0);
    int total = 0;
    for (int y = 0; y < frame.height; ++y) {
        const std::uint32_t* row = frame.pixels.data() + std::size_t(y) * std::size_t(frame.width);
        for (int x = 0; x < frame.width; ++x)
            if (row[x] == panelColour) {
                ++perRow[std::size_t(y)];
                ++perColumn[std::size_t(x)];
                ++total;
            }
    }
    if (total < enoughPixels)
        return std::nullopt;
    auto span = [](const std::vector<int>& counts) {
        int first = -1;
        int last = -1;
        for (int i = 0; i < int(counts.size()); ++i)
            if (counts[std::size_t(i)] >= lineRun) {
                if (first < 0)
                    first = i;
                last = i;
            }
        return std::pair { first, last };
    };
    const auto [top, bottom] = span(perRow);
    const auto [left, right] = span(perColumn);
    if (top < 0 || left < 0)
        return std::nullopt;
    return ScreenBox { left, top, right - left + 1, bottom - top + 1 };
}

} // namespace bench
