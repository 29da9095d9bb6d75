#include "Form1Probe.h"

namespace bench::form1 {

namespace {

// Samples from two pixels before an edge to two after the opposite one: the one-pixel bevel
// is not the panel's colour, so the colour runs from index 3 to index `length`, and the
// pixels just outside the bevel (indices 1 and length + 2) are the form's.
bool SpanMatches(const std::vector<uint32_t>& line, int length)
{
    if (int(line.size()) != length + 4)
        return false;
    if (line[1] == panelColour || line[size_t(length) + 2] == panelColour)
        return false;
    for (int i = 3; i <= length; ++i)
        if (line[size_t(i)] != panelColour)
            return false;
    return true;
}

} // namespace

bool PanelColourShown(ScreenWatch& watch, const ScreenRect& client)
{
    const auto pixel
        = watch.Pixels({ client.x + panelLeft + probeIn, client.y + panelTop + probeDown, 1, 1 });
    return !pixel.empty() && pixel.front() == panelColour;
}

bool PanelShownAt(ScreenWatch& watch, const ScreenRect& client, int left, int top)
{
    const int x = client.x + left;
    const int y = client.y + top;
    return SpanMatches(watch.Pixels({ x - 2, y + probeDown, panelWidth + 4, 1 }), panelWidth)
        && SpanMatches(watch.Pixels({ x + probeIn, y - 2, 1, panelHeight + 4 }), panelHeight);
}

} // namespace bench::form1
