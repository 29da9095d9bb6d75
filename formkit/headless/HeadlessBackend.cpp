/*
 * Plays both sides of a window system in memory. Calls that stand for the user, such as Press or
 * MoveTo, update the window's state and then report through WindowEvents; requests from the
 * program are written into public fields a test can read. Invalidate gathers damage, and
 * PaintPending sizes the surface, has the events object paint that damage and then clears it.
 * Windows and backend share the frame, the confinement list and the pointer to the newest window,
 * so the backend has to outlive its windows.
 */
#include "HeadlessBackend.h"

#include "formkit/AccessibilityService.h"

#include <algorithm>
#include <cstdlib>

namespace formkit::headless {

void PixelSurface::Resize(TSize size)
{
    // An unchanged size keeps the last frame's pixels, so a partial repaint lands on top of them;
    // another size starts again from zeros.
    if (size == size_)
        return;
    size_ = size;
    // A negative side counts as 0; cast to size_t it would ask for a huge buffer.
    pixels_.assign(size_t(std::max(0, size.Width)) * size_t(std::max(0, size.Height)), 0);
}

void PixelSurface::SetClip(const TRect& clip)
{
    // Cropping the clip to the surface keeps the drawing methods' pixel indexes inside the buffer,
    // as they crop to the clip and check nothing else.
    clip_ = Intersection(clip, { 0, 0, size_.Width, size_.Height });
}

void PixelSurface::FillRect(const TRect& rect, Rgb color)
{
    const TRect area = Intersection(rect, clip_);
    for (int y = area.Top; y < area.Bottom; ++y)
        std::fill_n(pixels_.begin() + ptrdiff_t(y) * size_.Width + area.Left, area.Width(), color);
    pixelsWritten_ += size_t(area.Width()) * size_t(area.Height());
}

void PixelSurface::StretchDraw(const TRect& dest, const TBitmap& bitmap)
{
    // An empty dest would make the divisions below divide by zero.
    if (dest.IsEmpty() || bitmap.Width() == 0)
        return;
    const TRect area = Intersection(dest, clip_);
    pixelsWritten_ += size_t(area.Width()) * size_t(area.Height());
    for (int y = area.Top; y < area.Bottom; ++y) {
        // Source positions count from dest, not from the clipped area, so clipping does not shift
        // the picture. With dest 4 wide and a bitmap 2 wide, columns 0 to 3 take source columns 0,
        // 0, 1 and 1. The 64-bit product keeps large sizes from overflowing.
        const int sourceY = int(int64_t(y - dest.Top) * bitmap.Height() / dest.Height());
        for (int x = area.Left; x < area.Right; ++x) {
            const int sourceX = int(int64_t(x - dest.Left) * bitmap.Width() / dest.Width());
            pixels_[size_t(y) * size_t(size_.Width) + size_t(x)] = bitmap.Pixel(sourceX, sourceY);
        }
    }
}

void PixelSurface::TextOut(TPoint topLeft, std::string_view text, const TFont& font, Rgb color)
{
    const TSize extent = HeadlessTextExtent(font, text);
    FillRect(Bounds(topLeft.X, topLeft.Y, extent.Width, extent.Height), color);
}

// Counts bytes, not characters, at 6 pixels each, and drops the sign of the font height. "abc" at
// Height -12 measures 18 by 14.
TSize HeadlessTextExtent(const TFont& font, std::string_view text)
{
    return { 6 * int(text.size()), std::abs(font.Height) + 2 };
}

HeadlessWindow::HeadlessWindow(
    const WindowSettings& settings, WindowEvents& events, HeadlessBackend& backend)
    : caption(settings.caption)
    , clientSize(settings.clientSize)
    , sizeable(settings.sizeable)
    , minimizeBox(settings.minimizeBox)
    , maximizeBox(settings.maximizeBox)
    , iconWords(settings.icon.size())
    , doubleBuffered(settings.doubleBuffered)
    , events_(events)
    , backend_(backend)
{
    backend_.window = this;
}

HeadlessWindow::~HeadlessWindow()
{
    // An older window closing after a newer one opened must leave the newer one's entry alone.
    if (backend_.window == this)
        backend_.window = nullptr;
}

void HeadlessWindow::Press(TMouseButton button)
{
    // Taken before the change, so the event tells what was held without this press; Release does
    // the same, so there the button still counts as held.
    const TShiftState before = Held();
    Held(button) = true;
    events_.MouseDown(button, before, pointer_);
}

void HeadlessWindow::Release(TMouseButton button)
{
    const TShiftState before = Held();
    ReleaseUnseen(button);
    events_.MouseUp(button, before, pointer_);
}

void HeadlessWindow::ReleaseUnseen(TMouseButton button)
{
    Held(button) = false;
}

void HeadlessWindow::MoveTo(TPoint position)
{
    pointer_ = Confined(position);
    events_.MouseMove(Held(), pointer_);
}

TPoint HeadlessWindow::Confined(TPoint position)
{
    // Requests are recorded even when holdsPointer is false; they then have no effect on the
    // pointer.
    const std::optional<TRect> confinement = backend_.Confinement();
    return confinement && backend_.holdsPointer ? NearestPointIn(*confinement, position) : position;
}

void HeadlessWindow::ConfinePointer(const TRect* clientRect)
{
    backend_.confinements.push_back(clientRect ? std::optional(*clientRect) : std::nullopt);
    // A new confinement moves a pointer outside it at once, and no MouseMove is reported for that.
    pointer_ = Confined(pointer_);
}

namespace {

// Refers to its entry by vector and index, since a later push_back may move the entries and leave
// a pointer dangling. Closing marks the entry instead of erasing it, which keeps the other indexes
// right. The window that owns the vector has to outlive this object.
class HeadlessChildWindow final : public NativeChildWindow {
public:
    HeadlessChildWindow(std::vector<HeadlessWindow::ChildWindow>& all, size_t index)
        : all_(all)
        , index_(index)
    {
    }
    ~HeadlessChildWindow() override { all_[index_].open = false; }
    HeadlessChildWindow(const HeadlessChildWindow&) = delete;
    HeadlessChildWindow& operator=(const HeadlessChildWindow&) = delete;

    void SetBounds(const TRect& bounds) override { all_[index_].bounds = bounds; }

private:
    std::vector<HeadlessWindow::ChildWindow>& all_;
    size_t index_;
};

} // namespace

std::unique_ptr<NativeChildWindow> HeadlessWindow::CreateChildWindow(
    std::string_view text, const TRect& bounds)
{
    childWindows.push_back({ std::string(text), bounds });
    return std::make_unique<HeadlessChildWindow>(childWindows, childWindows.size() - 1);
}

void HeadlessWindow::MoveBy(int dx, int dy)
{
    MoveTo({ pointer_.X + dx, pointer_.Y + dy });
}

void HeadlessWindow::Leave()
{
    events_.MouseLeftWindow();
}

void HeadlessWindow::LoseCapture()
{
    // Cleared before the event, so a move made from the handler already reports no button held.
    left_ = right_ = middle_ = false;
    events_.CaptureLost();
}

void HeadlessWindow::ResizeClient(TSize size)
{
    // Set first, because Invalidate crops damage to clientSize.
    clientSize = size;
    events_.Resized(size);
    Invalidate({ 0, 0, size.Width, size.Height });
}

void HeadlessWindow::RequestClose()
{
    events_.CloseRequested();
}

void HeadlessWindow::Activate(bool active)
{
    events_.ActiveChanged(active);
}

void HeadlessWindow::PaintInto(Surface& surface, const TRect& rect)
{
    surface.SetClip(rect);
    events_.Paint(surface, rect);
}

const PixelSurface& HeadlessWindow::PaintPending()
{
    surface_.Resize(clientSize);
    if (!damage.IsEmpty()) {
        events_.Paint(surface_, damage);
        damage = {};
    }
    return surface_;
}

TRect HeadlessWindow::FrameExtents()
{
    return backend_.frame;
}

void HeadlessWindow::Show(TPoint outerTopLeft)
{
    shownAt = outerTopLeft;
    Invalidate({ 0, 0, clientSize.Width, clientSize.Height });
}

TPoint HeadlessWindow::ClientOrigin()
{
    // A window not yet shown counts as placed at 0, 0. Shown at 100, 50 with a frame of 4 on the
    // left and 24 on top, its client area starts at 104, 74.
    const TPoint outer = shownAt.value_or(TPoint {});
    return { outer.X + backend_.frame.Left, outer.Y + backend_.frame.Top };
}

void HeadlessWindow::Invalidate(const TRect& rect)
{
    // The request is kept as it came, even where it reaches outside the client area; only damage
    // is cropped.
    invalidations.push_back(rect);
    damage = Union(damage, Intersection(rect, { 0, 0, clientSize.Width, clientSize.Height }));
}

void HeadlessWindow::SetPointerShape(PointerShape newShape)
{
    // The first request is recorded even if it asks for the Arrow the window starts with; after
    // that, repeats are dropped.
    if (newShape == shape && !shapeRequests.empty())
        return;
    shape = newShape;
    shapeRequests.push_back(newShape);
}

bool& HeadlessWindow::Held(TMouseButton button)
{
    return button == mbLeft ? left_ : button == mbRight ? right_ : middle_;
}

TShiftState HeadlessWindow::Held() const
{
    TShiftState held;
    if (left_)
        held << ssLeft;
    if (right_)
        held << ssRight;
    if (middle_)
        held << ssMiddle;
    return held;
}

std::unique_ptr<NativeWindow> HeadlessBackend::CreateNativeWindow(
    const WindowSettings& settings, WindowEvents& events)
{
    return std::make_unique<HeadlessWindow>(settings, events, *this);
}

TSize HeadlessBackend::TextExtent(const TFont& font, std::string_view text)
{
    return HeadlessTextExtent(font, text);
}

std::optional<TRect> HeadlessBackend::Confinement() const
{
    // The newest request decides: a release at the end gives nullopt, whatever came before it.
    return confinements.empty() ? std::nullopt : confinements.back();
}

} // namespace formkit::headless

namespace formkit {

std::unique_ptr<Backend> CreateBackend()
{
    return std::make_unique<headless::HeadlessBackend>();
}

// No screen reader listens to a window nobody sees.
std::unique_ptr<AccessibilityService> OpenAccessibilityService(AccessibleApplication&, Backend&)
{
    return nullptr;
}

} // namespace formkit
