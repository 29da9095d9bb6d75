#pragma once

#include "formkit/Bitmap.h"
#include "formkit/Geometry.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>
#include <vector>

namespace formkit::x11 {

// Bitmaps uploaded to the server once, each with one copy scaled to the size it was last drawn
// at, so a paint is a plain composite and scaling happens only when the size changes.
class X11BitmapCache {
public:
    X11BitmapCache(Display* display, Window root);
    ~X11BitmapCache();
    X11BitmapCache(const X11BitmapCache&) = delete;
    X11BitmapCache& operator=(const X11BitmapCache&) = delete;

    // An opaque picture of the whole bitmap scaled to size; size must not be empty.
    Picture Scaled(const TBitmap& bitmap, TSize size);

private:
    struct Entry {
        const TBitmap* bitmap = nullptr;
        uint64_t generation = 0;
        TSize bitmapSize;
        Pixmap sourcePixmap = None;
        Picture source = None;
        TSize scaledSize;
        Pixmap scaledPixmap = None;
        Picture scaled = None;
    };

    Entry& Find(const TBitmap& bitmap);
    void Upload(Entry& entry, const TBitmap& bitmap);
    void Rescale(Entry& entry, TSize size);
    void FreeScaled(Entry& entry);
    void FreeSource(Entry& entry);

    Display* display_;
    Window root_;
    XRenderPictFormat* argb32_;
    std::vector<Entry> entries_;
};

} // namespace formkit::x11
