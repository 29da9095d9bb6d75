/*
 * Finds the theme's picture for a pointer shape and puts it on the pointer. Show gets the picture
 * from ImageOf, which loads the theme on first need and remembers each answer, then commits it to
 * the one cursor surface.
 */
#include "WaylandCursors.h"

#include "formkit/PointerShapeNames.h"

#include <cstdlib>

namespace formkit::wayland {

namespace {

int ThemeSize()
{
    // The size cursor themes are drawn at when nobody says otherwise.
    constexpr int defaultSize = 24;
    const char* size = std::getenv("XCURSOR_SIZE");
    // A value of 32 gives 32; text that is no number reads as 0 and, like a negative value, falls
    // back to 24.
    const int asked = size ? std::atoi(size) : 0;
    return asked > 0 ? asked : defaultSize;
}

} // namespace

WaylandCursors::WaylandCursors(wl_compositor* compositor, wl_shm* shm)
    : compositor_(compositor)
    , shm_(shm)
{
}

WaylandCursors::~WaylandCursors()
{
    if (surface_)
        wl_surface_destroy(surface_);
    if (theme_)
        wl_cursor_theme_destroy(theme_);
}

wl_cursor_image* WaylandCursors::ImageOf(PointerShape shape)
{
    // An empty optional means not looked up yet; a null inside it means looked up and not found,
    // so a failed search is not repeated.
    std::optional<wl_cursor_image*>& image = images_[size_t(shape)];
    if (image)
        return *image;
    if (!theme_)
        theme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), ThemeSize(), shm_);
    wl_cursor* cursor = nullptr;
    // The first name the theme knows wins.
    for (const char* name : CursorNames(shape))
        if (name && theme_ && !cursor)
            cursor = wl_cursor_theme_get_cursor(theme_, name);
    // A theme without a sizing pointer shows the arrow rather than nothing at all.
    image = cursor && cursor->image_count > 0 ? cursor->images[0]
        : shape != PointerShape::Arrow        ? ImageOf(PointerShape::Arrow)
                                              : nullptr;
    return *image;
}

void WaylandCursors::Show(wl_pointer* pointer, uint32_t enterSerial, PointerShape shape)
{
    wl_cursor_image* image = ImageOf(shape);
    // The serial counts too, because the pointer's picture is undefined after each entry and must
    // be set again even if the shape is the same.
    if (!image || (shownSerial_ == enterSerial && shown_ == image))
        return;
    if (!surface_)
        surface_ = wl_compositor_create_surface(compositor_);
    // The buffer belongs to the theme and is not ours to destroy.
    wl_surface_attach(surface_, wl_cursor_image_get_buffer(image), 0, 0);
    wl_surface_damage_buffer(surface_, 0, 0, int32_t(image->width), int32_t(image->height));
    wl_surface_commit(surface_);
    wl_pointer_set_cursor(
        pointer, enterSerial, surface_, int32_t(image->hotspot_x), int32_t(image->hotspot_y));
    shownSerial_ = enterSerial;
    shown_ = image;
}

} // namespace formkit::wayland
