#pragma once

#include "formkit/Bitmap.h"
#include "formkit/Geometry.h"
#include "formkit/ScaledCopies.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>

namespace formkit::x11 {

// Each bitmap scaled here, once per size it is drawn at, and uploaded at that size only: a paint
// is a plain composite, and the server holds no more of the picture than the window shows.
class X11BitmapCache {
public:
    X11BitmapCache(Display* display, Window root);
    ~X11BitmapCache();
    X11BitmapCache(const X11BitmapCache&) = delete;
    X11BitmapCache& operator=(const X11BitmapCache&) = delete;

    // An opaque picture of the whole bitmap scaled to size; size must not be empty.
    Picture Scaled(const TBitmap& bitmap, TSize size);

private:
    struct Uploaded {
        Pixmap pixmap;
        Picture picture;
    };

    Uploaded Upload(const TBitmap& bitmap, TSize size);
    void Free(const Uploaded& uploaded);

    Display* display_;
    Window root_;
    XRenderPictFormat* argb32_;
    ScaledCopies<Uploaded> copies_;
};

} // namespace formkit::x11
