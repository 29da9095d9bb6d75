#pragma once

// The narrow line between the class library and a window system. Everything above it lays out,
// hit tests, routes capture and tracks hover; a backend below it only opens the window, reports
// raw window-level input, confines the pointer, sets the pointer shape and draws what it is told.

#include "Accessible.h"
#include "Bitmap.h"
#include "Color.h"
#include "Font.h"
#include "Geometry.h"
#include "Mouse.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace formkit {

enum class PointerShape { Arrow, SizeWE, SizeNS, SizeNWSE, SizeNESW };

// Drawing in client coordinates of one window, into whatever the backend paints the frame in.
class Surface {
public:
    virtual ~Surface() = default;

    // Every later call draws only inside clip (client coordinates) until the next SetClip.
    virtual void SetClip(const TRect& clip) = 0;
    virtual void FillRect(const TRect& rect, Rgb color) = 0;
    // The whole bitmap scaled to dest, width and height independently.
    virtual void StretchDraw(const TRect& dest, const TBitmap& bitmap) = 0;
    // topLeft is the top-left corner of the text's cell (ascent plus descent high).
    virtual void TextOut(TPoint topLeft, std::string_view text, const TFont& font, Rgb color) = 0;
};

// Calls up from the backend, named for what happened. Positions are client coordinates.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;

    virtual void MouseDown(TMouseButton button, TShiftState shift, TPoint position) = 0;
    // shift holds the buttons still down, which tells a drag whose release went astray.
    virtual void MouseMove(TShiftState shift, TPoint position) = 0;
    virtual void MouseUp(TMouseButton button, TShiftState shift, TPoint position) = 0;
    virtual void MouseLeftWindow() = 0;
    // The window system took the pointer away from us while a button was down (another client
    // grabbed it, or the window went away), so no release will come.
    virtual void CaptureLost() = 0;
    virtual void Resized(TSize clientSize) = 0;
    // Paint everything inside damage; the backend shows it in one go afterwards.
    virtual void Paint(Surface& surface, const TRect& damage) = 0;
    virtual void CloseRequested() = 0;
    // The window became the one the keyboard's input goes to, or stopped being it.
    virtual void ActiveChanged(bool active) = 0;
    // The controls as assistive technology is to see them now, back to front. Asked afresh at
    // every question a screen reader puts, so nothing it hears is stale.
    virtual std::vector<AccessibleObject> AccessibleObjects() = 0;
};

struct WindowSettings {
    std::string_view caption;
    TSize clientSize;
    bool sizeable = true;
    bool minimizeBox = false;
    bool maximizeBox = false;
    // The icon's images, each as its width, its height, then its pixels as non-premultiplied
    // 0xAARRGGBB words, top row first; empty for none.
    std::span<const uint32_t> icon;
    // Paint each frame off-screen and show it with one copy.
    bool doubleBuffered = false;
};

// A control's own window inside its form's, where the window system's tools see a form's
// controls as windows (accessibility, anything that lists a window's children). The form still
// paints it with everything else, in one frame.
class NativeChildWindow {
public:
    virtual ~NativeChildWindow() = default;

    // In the form's client coordinates.
    virtual void SetBounds(const TRect& bounds) = 0;
};

class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    // The thickness of the frame the window system adds on each side: what Show must allow for.
    // Zero on every side where nothing draws a frame.
    virtual TRect FrameExtents() = 0;
    // Maps the window with its outer top-left corner (frame included) at outerTopLeft.
    virtual void Show(TPoint outerTopLeft) = 0;
    // Where the client area's top-left corner is on the screen now.
    virtual TPoint ClientOrigin() = 0;
    // Schedules a repaint of rect (client coordinates); repaints coalesce until input is idle.
    virtual void Invalidate(const TRect& rect) = 0;
    virtual void SetPointerShape(PointerShape shape) = 0;
    virtual void SetDoubleBuffered(bool doubleBuffered) = 0;
    // Holds the pointer inside clientRect (client coordinates, right and bottom exclusive),
    // moving it in if it is outside; nullptr frees it. Where the window system cannot or will
    // not hold it, the library keeps the controls from hearing of positions outside anyway.
    virtual void ConfinePointer(const TRect* clientRect) = 0;
    // A child window titled text at bounds (client coordinates), in front of those made before
    // it; its input is reported as the form's own. None where the window system draws a form's
    // controls as the form's window alone.
    virtual std::unique_ptr<NativeChildWindow> CreateChildWindow(
        std::string_view /*text*/, const TRect& /*bounds*/)
    {
        return nullptr;
    }
};

// Told by the event loop that a descriptor it watches has something to read, or room for what
// the reader waits to write.
class DescriptorReader {
public:
    virtual ~DescriptorReader() = default;

    virtual void Readable() = 0;
    // Whether output waits for the descriptor to take it: the loop then wakes the reader when
    // it can take more too, so nothing is ever written by waiting.
    virtual bool WaitsToWrite() const { return false; }
};

// Keeps a descriptor watched by the event loop for as long as it lives.
class DescriptorWatch {
public:
    virtual ~DescriptorWatch() = default;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual std::unique_ptr<NativeWindow> CreateNativeWindow(
        const WindowSettings& settings, WindowEvents& events)
        = 0;
    // The primary monitor and the usable part of the desktop, in screen pixels.
    virtual TRect PrimaryScreen() = 0;
    virtual TRect WorkArea() = 0;
    virtual TSize TextExtent(const TFont& font, std::string_view text) = 0;
    // A system colour by its index; window systems without a palette of their own share ours.
    virtual Rgb SystemColor(unsigned index) { return DefaultSystemColor(index); }
    // Has the event loop call reader whenever descriptor has something to read, for as long as
    // the watch lives, so a service beside the window system (a screen reader's bus) is heard on
    // the same thread. nullptr where the loop listens to its window system alone.
    virtual std::unique_ptr<DescriptorWatch> WatchDescriptor(
        int /*descriptor*/, DescriptorReader& /*reader*/)
    {
        return nullptr;
    }
    // Delivers events until Quit.
    virtual void Run() = 0;
    virtual void Quit() = 0;
};

// Each platform backend defines this; the build links exactly one. A backend that cannot start
// (no display) reports it through Fatal.
std::unique_ptr<Backend> CreateBackend();

} // namespace formkit
