#pragma once

// A window system in memory, for tests: it keeps the state a real one would (where the window
// is, its frame, the pointer and its confinement, the pointer shape, the pixels of each frame)
// and lets a test play the user, reporting input the way a real backend does.

#include "formkit/Backend.h"

#include <optional>
#include <string>
#include <vector>

namespace formkit::headless {

// A frame painted in memory. Text comes out as a solid box of its measured size.
class PixelSurface : public Surface {
public:
    void Resize(TSize size);
    TSize Size() const { return size_; }
    Rgb At(int x, int y) const { return pixels_[size_t(y) * size_t(size_.Width) + size_t(x)]; }
    // Every pixel ever written, counted as often as it was: how much painting a frame took.
    size_t PixelsWritten() const { return pixelsWritten_; }

    void SetClip(const TRect& clip) override;
    void FillRect(const TRect& rect, Rgb color) override;
    void StretchDraw(const TRect& dest, const TBitmap& bitmap) override;
    void TextOut(TPoint topLeft, std::string_view text, const TFont& font, Rgb color) override;

private:
    TSize size_;
    std::vector<Rgb> pixels_;
    TRect clip_;
    size_t pixelsWritten_ = 0;
};

// Text metrics fixed so tests can work positions out by hand.
TSize HeadlessTextExtent(const TFont& font, std::string_view text);

class HeadlessBackend;

class HeadlessWindow : public NativeWindow {
public:
    HeadlessWindow(const WindowSettings& settings, WindowEvents& events, HeadlessBackend& backend);
    ~HeadlessWindow() override;

    // What the program asked for.
    std::string caption;
    TSize clientSize;
    bool sizeable;
    bool minimizeBox;
    bool maximizeBox;
    size_t iconWords;
    bool doubleBuffered;
    std::optional<TPoint> shownAt;
    PointerShape shape = PointerShape::Arrow;
    // Every request that changed the pointer shape, in order.
    std::vector<PointerShape> shapeRequests;
    // Every repaint asked for, in order, and what is still to paint.
    std::vector<TRect> invalidations;
    TRect damage;
    // The controls' own windows, in the order they were made, as a window system that gives
    // controls windows would keep them: each one's text, where it is now, and whether it is
    // still there.
    struct ChildWindow {
        std::string text;
        TRect bounds;
        bool open = true;
    };
    std::vector<ChildWindow> childWindows;

    // The user's side. Positions are client coordinates; moves stop at the confinement, as a
    // real pointer does, unless the backend plays a window system that cannot hold it.
    void Press(TMouseButton button);
    void Release(TMouseButton button);
    // The button comes up somewhere this window never hears of.
    void ReleaseUnseen(TMouseButton button);
    void MoveTo(TPoint position);
    void MoveBy(int dx, int dy);
    TPoint Pointer() const { return pointer_; }
    void Leave();
    void LoseCapture();
    void ResizeClient(TSize size);
    void RequestClose();
    void Activate(bool active);
    // What a screen reader asking now would be told.
    std::vector<AccessibleObject> AccessibleObjects() { return events_.AccessibleObjects(); }
    // Paints what is damaged and returns the frame as the screen would show it.
    const PixelSurface& PaintPending();
    // Paints rect into a surface of the test's own, as another window system's frame would be.
    void PaintInto(Surface& surface, const TRect& rect);

    TRect FrameExtents() override;
    void Show(TPoint outerTopLeft) override;
    TPoint ClientOrigin() override;
    void Invalidate(const TRect& rect) override;
    void SetPointerShape(PointerShape newShape) override;
    void SetDoubleBuffered(bool on) override { doubleBuffered = on; }
    void ConfinePointer(const TRect* clientRect) override;
    std::unique_ptr<NativeChildWindow> CreateChildWindow(
        std::string_view text, const TRect& bounds) override;

private:
    TShiftState Held() const;
    bool& Held(TMouseButton button);
    TPoint Confined(TPoint position);

    WindowEvents& events_;
    HeadlessBackend& backend_;
    TPoint pointer_;
    bool left_ = false;
    bool right_ = false;
    bool middle_ = false;
    PixelSurface surface_;
};

class HeadlessBackend : public Backend {
public:
    TRect screen { 0, 0, 1024, 768 };
    TRect workArea { 0, 0, 1024, 768 };
    // The thickness of the frame a window manager draws on each side of every window.
    TRect frame;
    // Every confinement request in order, in client coordinates; nullopt for a release.
    std::vector<std::optional<TRect>> confinements;
    // False plays a window system that lets the pointer go wherever it is sent: one without
    // pointer constraints, or a finger on a touchscreen.
    bool holdsPointer = true;
    bool quitRequested = false;
    // The window opened last, if it is still open.
    HeadlessWindow* window = nullptr;

    std::unique_ptr<NativeWindow> CreateNativeWindow(
        const WindowSettings& settings, WindowEvents& events) override;
    TRect PrimaryScreen() override { return screen; }
    TRect WorkArea() override { return workArea; }
    TSize TextExtent(const TFont& font, std::string_view text) override;
    // Nothing to wait for: a test injects the input itself.
    void Run() override { }
    void Quit() override { quitRequested = true; }

    std::optional<TRect> Confinement() const;
};

} // namespace formkit::headless
