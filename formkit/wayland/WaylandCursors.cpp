/*
 * Finds theme images for pointer shapes and puts them on surfaces, one per device. Prepare takes
 * the theme for the scale from ThemeAt and the image from ImageOf, then commits it to the slot's
 * surface; Show adds the mouse's own request. Themes and looked-up images are kept, misses
 * included, so none is loaded or searched for twice.
 */
#include "WaylandCursors.h"

#include "formkit/PointerShapeNames.h"

#include <algorithm>
#include <cstdlib>

namespace formkit::wayland {

// atoi gives 0 for text that is no number, so such text, an unset variable and a negative size all
// fall back to 24. With "32" and factor 2 the result is 64, with "abc" it is 48.
int WaylandCursors::ThemeSizeAt(int factor, const char* xcursorSize)
{
    // The size cursor themes are drawn at when nobody says otherwise.
    constexpr int defaultSize = 24;
    const int asked = xcursorSize ? std::atoi(xcursorSize) : 0;
    return (asked > 0 ? asked : defaultSize) * std::max(1, factor);
}

WaylandCursors::WaylandCursors(wl_compositor* compositor, wl_shm* shm)
    : compositor_(compositor)
    , shm_(shm)
{
}

WaylandCursors::~WaylandCursors()
{
    for (const Theme& theme : themes_)
        if (theme.theme)
            wl_cursor_theme_destroy(theme.theme);
}

// A load that fails is kept as a null theme and not tried again. The reference holds only until
// another theme is added, as themes_ may then move.
WaylandCursors::Theme& WaylandCursors::ThemeAt(int factor)
{
    for (Theme& theme : themes_)
        if (theme.factor == factor)
            return theme;
    wl_cursor_theme* loaded = wl_cursor_theme_load(
        std::getenv("XCURSOR_THEME"), ThemeSizeAt(factor, std::getenv("XCURSOR_SIZE")), shm_);
    return themes_.emplace_back(Theme { factor, loaded });
}

wl_cursor_image* WaylandCursors::ImageOf(Theme& theme, PointerShape shape)
{
    // Empty means not looked up yet, a stored null means looked up and not found. The fallback
    // below recurses once at most, since Arrow itself ends in null.
    std::optional<wl_cursor_image*>& image = theme.images[size_t(shape)];
    if (image)
        return *image;
    wl_cursor* cursor = nullptr;
    for (const char* name : CursorNames(shape))
        if (name && theme.theme && !cursor)
            cursor = wl_cursor_theme_get_cursor(theme.theme, name);
    // A theme without a sizing pointer shows the arrow rather than nothing at all.
    image = cursor && cursor->image_count > 0 ? cursor->images[0]
        : shape != PointerShape::Arrow        ? ImageOf(theme, PointerShape::Arrow)
                                              : nullptr;
    return *image;
}

WaylandCursors::Slot::~Slot()
{
    if (surface_)
        wl_surface_destroy(surface_);
}

std::optional<WaylandCursors::Shown> WaylandCursors::Prepare(
    Slot& slot, uint32_t enterSerial, PointerShape shape, int factor)
{
    wl_cursor_image* image = ImageOf(ThemeAt(factor), shape);
    // A new entry needs the cursor set again even for the same image, hence the serial.
    if (!image || (slot.shownSerial_ == enterSerial && slot.shown_ == image))
        return std::nullopt;
    if (!slot.surface_)
        slot.surface_ = wl_compositor_create_surface(compositor_);
    // The compositor takes a buffer's size to be a whole number of its scale: a theme whose
    // image at this size is not drawn at the scale the cursor falls back to 1.
    const int scale = image->width % unsigned(factor) == 0 && image->height % unsigned(factor) == 0
        ? factor
        : 1;
    wl_surface_set_buffer_scale(slot.surface_, scale);
    wl_surface_attach(slot.surface_, wl_cursor_image_get_buffer(image), 0, 0);
    wl_surface_damage_buffer(slot.surface_, 0, 0, int32_t(image->width), int32_t(image->height));
    // The scale, buffer and damage take effect together here.
    wl_surface_commit(slot.surface_);
    slot.shownSerial_ = enterSerial;
    slot.shown_ = image;
    // From image pixels to logical ones, dropping the remainder: 7 at scale 2 becomes 3.
    return Shown { slot.surface_, int32_t(image->hotspot_x) / scale,
        int32_t(image->hotspot_y) / scale };
}

void WaylandCursors::Show(wl_pointer* pointer, uint32_t enterSerial, PointerShape shape, int factor)
{
    if (const std::optional<Shown> shown = Prepare(mouse_, enterSerial, shape, factor))
        wl_pointer_set_cursor(
            pointer, enterSerial, shown->surface, shown->hotspotX, shown->hotspotY);
}

} // namespace formkit::wayland
