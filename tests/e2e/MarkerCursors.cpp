/*
 * Writes a small cursor theme to disk and later recognises its cursors in screen captures by
 * colour and size. The constructor must have run before a program starts with the environment
 * built here, since that environment only points at the files. The lookups need no instance: they
 * share the marker table and the size-to-side rule with the drawing code, so a change to either
 * alters both what is drawn and what is recognised.
 */
#include "MarkerCursors.h"

#include <X11/Xcursor/Xcursor.h>
#include <array>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace {

// Names the theme's folder and is also the value of XCURSOR_THEME; the two must agree for the
// theme to be found.
constexpr const char* themeName = "e2e-markers";
// The size every program falls back to without XCURSOR_SIZE.
constexpr int otherSize = 24;

// The name serves both as the cursor's file name and as the answer a search returns.
struct Marker {
    const char* name;
    Rgb colour;
};

// Colours the form never paints, in full strength.
constexpr std::array<Marker, 5> markers { {
    { "default", { 255, 0, 255 } },
    { "ew-resize", { 255, 0, 0 } },
    { "ns-resize", { 0, 0, 255 } },
    { "nwse-resize", { 255, 255, 0 } },
    { "nesw-resize", { 0, 255, 255 } },
} };

// Each size needs a side of its own, because the side is all a capture tells of the size: 24 gives
// 2, 32 gives 4 and 64 gives 6.
int sideAt(int nominalSize)
{
    return nominalSize == MarkerCursors::size      ? 4
        : nominalSize == MarkerCursors::doubleSize ? MarkerCursors::doubleSide
                                                   : 2;
}

XcursorImage* markerImage(const Marker& marker, int nominalSize)
{
    const int side = sideAt(nominalSize);
    // The hotspot sits on the square's top row, as far right of it as the reach is at this
    // size. At twice the size the image is drawn for an output of scale 2, which takes only
    // images of even width.
    const bool twice = nominalSize == MarkerCursors::doubleSize;
    const int reach = twice ? 2 * MarkerCursors::markerReach : MarkerCursors::markerReach;
    // The hotspot's column must lie inside the image, hence a width of 521 for a reach of 520, and
    // 1042 for 1040.
    XcursorImage* image = XcursorImageCreate(twice ? reach + 2 : reach + 1, side);
    image->size = static_cast<XcursorDim>(nominalSize);
    image->xhot = static_cast<XcursorDim>(reach);
    image->yhot = 0;
    // Xcursor pixels are premultiplied ARGB. At full alpha that leaves the colour unchanged, so
    // magenta becomes 0xffff00ff and a capture can be compared with it exactly.
    const XcursorPixel argb = 0xff000000u | (XcursorPixel(marker.colour.r) << 16)
        | (XcursorPixel(marker.colour.g) << 8) | XcursorPixel(marker.colour.b);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < static_cast<int>(image->width); ++x)
            image->pixels[y * static_cast<int>(image->width) + x] = x < side ? argb : 0;
    return image;
}

} // namespace

MarkerCursors::MarkerCursors()
{
    const auto cursors = dir_.path() / themeName / "cursors";
    std::filesystem::create_directories(cursors);
    std::ofstream(dir_.path() / themeName / "index.theme")
        << "[Icon Theme]\nName=" << themeName << "\n";
    for (const Marker& marker : markers) {
        // Room for three images; nimage starts at 0 and counts them as they are added.
        XcursorImages* images = XcursorImagesCreate(3);
        images->images[images->nimage++] = markerImage(marker, otherSize);
        images->images[images->nimage++] = markerImage(marker, size);
        images->images[images->nimage++] = markerImage(marker, doubleSize);
        const bool saved = XcursorFilenameSaveImages((cursors / marker.name).c_str(), images);
        // Frees the three images too, and comes before the throw so that a failed save leaks
        // nothing.
        XcursorImagesDestroy(images);
        if (!saved)
            throw std::runtime_error("cannot write the marker cursor " + std::string(marker.name));
    }
}

std::map<std::string, std::string> MarkerCursors::programEnvironment() const
{
    return { { "XCURSOR_PATH", dir_.path().string() }, { "XCURSOR_THEME", themeName },
        { "XCURSOR_SIZE", std::to_string(size) } };
}

std::optional<MarkerCursors::Square> MarkerCursors::findSquare(
    const Capture& screen, const Rect& client)
{
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (client.contains(screen.area().origin() + Point { x, y }))
                continue;
            for (const Marker& marker : markers) {
                if (!(screen.at(x, y) == marker.colour))
                    continue;
                // A whole square of that colour, as wide as it is high.
                int side = 0;
                // The run of equal pixels in the top row sets the side: a run of 4 starting at row
                // 20 needs rows 20 to 23 filled as well.
                while (x + side < screen.width() && screen.at(x + side, y) == marker.colour)
                    ++side;
                bool square = y + side <= screen.height();
                for (int dy = 0; square && dy < side; ++dy)
                    for (int dx = 0; square && dx < side; ++dx)
                        square = screen.at(x + dx, y + dy) == marker.colour;
                if (square)
                    return Square { marker.name, screen.area().origin() + Point { x, y }, side };
            }
        }
    }
    return std::nullopt;
}

std::optional<MarkerCursors::Seen> MarkerCursors::find(const Capture& screen, const Rect& client)
{
    const std::optional<Square> square = findSquare(screen, client);
    // Other sides, such as the 6 of the doubled image, count as no marker here.
    if (!square || (square->side != sideAt(size) && square->side != sideAt(otherSize)))
        return std::nullopt;
    std::string name = square->name;
    if (square->side != sideAt(size))
        name += " at another size";
    // The hotspot is on the square's top row, so only x shifts: a square at (100, 50) puts it at
    // (620, 50).
    return Seen { name, square->topLeft + Point { markerReach, 0 } };
}

} // namespace e2e
