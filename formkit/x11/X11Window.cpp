#include "X11Window.h"

#include "X11ErrorTrap.h"
#include "X11Input.h"
#include "X11WindowProperties.h"

#include <algorithm>

namespace formkit::x11 {

namespace {

// Motion comes as hints: one event, then none until we ask where the pointer is, which we do once
// a frame (X11Backend), so a fast mouse does not wake the program for every step it takes.
constexpr long eventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask
    | PointerMotionHintMask | EnterWindowMask | LeaveWindowMask | StructureNotifyMask
    | PropertyChangeMask | FocusChangeMask;

// X refuses windows and pixmaps without area.
TSize AtLeastOnePixel(TSize size)
{
    return { std::max(1, size.Width), std::max(1, size.Height) };
}

Window CreateXWindow(const X11Display& display, TSize size)
{
    // No background: the server would clear every exposed area before we paint it, which is
    // the flicker we are avoiding; our frames cover all damage anyway.
    XSetWindowAttributes attributes {};
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.colormap = display.WindowColormap();
    attributes.event_mask = eventMask;
    return XCreateWindow(display.Xlib(), display.Root(), 0, 0, unsigned(size.Width),
        unsigned(size.Height), 0, display.WindowDepth(), InputOutput, display.WindowVisual(),
        CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);
}

GC CreateCopyGc(Display* xlib, Window window)
{
    // Copies from our own complete back buffer never miss source pixels, so the server need
    // not answer each with a NoExpose event.
    XGCValues values {};
    values.graphics_exposures = False;
    return XCreateGC(xlib, window, GCGraphicsExposures, &values);
}

} // namespace

X11Window::X11Window(
    const X11WindowServices& services, const WindowSettings& wanted, WindowEvents& events)
    : services_(services)
    , xlib_(services.display.Xlib())
    , events_(events)
    , sizeable_(wanted.sizeable)
    , clientSize_(AtLeastOnePixel(wanted.clientSize))
    , window_(CreateXWindow(services.display, clientSize_))
    , copyGc_(CreateCopyGc(xlib_, window_))
    , frameExtents_(services.display, services.firstPlacement, window_)
    , doubleBuffered_(wanted.doubleBuffered)
    , iconToSet_(wanted.icon)
{
    SetWindowProperties(services_.display, window_, wanted);
    SetNormalHints(services_.display, window_, sizeable_, {}, clientSize_);
    // Made while the program goes on to load the pointer's shape and the caption's font, so
    // the first frame finds its buffer ready.
    if (doubleBuffered_) {
        firstFrameBuffer_ = std::make_unique<X11BackBuffer>(services_.display, window_,
            Bounds(0, 0, clientSize_.Width, clientSize_.Height), services_.fonts,
            services_.bitmaps);
        firstFrameBuffer_->MakeReady(copyGc_);
    }
    // Without a cursor of its own a window shows its parent's, the root's X-shaped one.
    SetPointerShape(PointerShape::Arrow);
    services_.windows.push_back(this);
}

X11Window::~X11Window()
{
    std::erase(services_.windows, this);
    services_.confinement.Release();
    XFreeGC(xlib_, copyGc_);
    // Someone else may have destroyed the window, its DestroyNotify still unread; the server then
    // freed the pictures drawing on it too, so these requests may fail and that is no fault.
    X11ErrorTrap trap(xlib_);
    windowSurface_.reset();
    XDestroyWindow(xlib_, window_);
}

void X11Window::HandleEvent(const XEvent& event)
{
    switch (event.type) {
    case Expose:
        Invalidate(
            Bounds(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height));
        break;
    case ButtonPress:
        HandleButton(event.xbutton, true);
        break;
    case ButtonRelease:
        HandleButton(event.xbutton, false);
        break;
    case MotionNotify:
        motionHinted_ = true;
        hintTime_ = event.xmotion.time;
        break;
    case EnterNotify:
    case LeaveNotify:
        HandleCrossing(event.xcrossing);
        break;
    case ConfigureNotify:
        HandleConfigure(event.xconfigure);
        break;
    case MapNotify:
        mapped_ = true;
        break;
    case UnmapNotify:
        HandleGone(false);
        break;
    case DestroyNotify:
        HandleGone(true);
        break;
    case FocusIn:
    case FocusOut:
        // Focus moving between the window and windows inside it leaves it where it was; so does
        // a keyboard grab's taking it for a while (a window manager's switcher).
        if (event.xfocus.detail != NotifyInferior && event.xfocus.mode != NotifyGrab
            && event.xfocus.mode != NotifyUngrab)
            events_.ActiveChanged(event.type == FocusIn);
        break;
    case PropertyNotify:
        if (event.xproperty.atom == services_.display.Atoms().NET_FRAME_EXTENTS)
            frameExtents_.Changed();
        break;
    case ClientMessage:
        HandleClientMessage(event.xclient);
        break;
    default:
        break;
    }
}

void X11Window::DeliverHintedMotion()
{
    if (!motionHinted_)
        return;
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    // False when the pointer is on another screen, where this window hears nothing of it.
    if (destroyed_
        || !XQueryPointer(xlib_, window_, &root, &child, &rootX, &rootY, &x, &y, &mask)) {
        motionHinted_ = false;
        return;
    }
    // The answer is where the pointer is now, which can be past input already on its way to us:
    // a press and the move after it, both made before we asked. That input goes first, in its
    // order: the press reports where the pointer was when it came, and the hint it re-arms
    // brings the moves after it.
    if (ButtonOrCrossingQueued())
        return;
    motionHinted_ = false;
    services_.confinement.PointerSeenAt({ rootX, rootY }, hintTime_);
    events_.MouseMove(ShiftStateFromX(mask), { x, y });
}

bool X11Window::ButtonOrCrossingQueued() const
{
    struct Search {
        Window window;
        bool found = false;
    } search { window_ };
    // Only looks: the predicate never takes an event, so the queue stays as it is.
    const auto look = [](Display*, XEvent* event, XPointer argument) -> Bool {
        auto& looking = *reinterpret_cast<Search*>(argument);
        const bool buttonOrCrossing = event->type == ButtonPress || event->type == ButtonRelease
            || event->type == EnterNotify || event->type == LeaveNotify;
        looking.found = looking.found || (buttonOrCrossing && event->xany.window == looking.window);
        return False;
    };
    XEvent unused;
    XCheckIfEvent(xlib_, &unused, look, reinterpret_cast<XPointer>(&search));
    return search.found;
}

// The pointer was where this event happened: a motion still to be asked for ends there.
void X11Window::MotionEndedAt(unsigned state, TPoint position)
{
    if (!motionHinted_)
        return;
    motionHinted_ = false;
    events_.MouseMove(ShiftStateFromX(state), position);
}

void X11Window::HandleButton(const XButtonEvent& event, bool pressed)
{
    const std::optional<TMouseButton> button = MouseButtonFromX(event.button);
    if (!button)
        return;
    MotionEndedAt(event.state, { event.x, event.y });
    const unsigned mask = Button1Mask << (event.button - Button1);
    buttonsDown_ = pressed ? buttonsDown_ | mask : buttonsDown_ & ~mask;
    const TShiftState shift = ShiftStateFromX(event.state);
    if (pressed)
        events_.MouseDown(*button, shift, { event.x, event.y });
    else
        events_.MouseUp(*button, shift, { event.x, event.y });
    if (!pressed && buttonsDown_ == 0)
        services_.confinement.ButtonsReleased();
}

void X11Window::HandleCrossing(const XCrossingEvent& event)
{
    // Another client's grab shows up as a crossing of mode NotifyGrab: from then on neither
    // motion nor the release comes to us. Our own grab, which confines the pointer, can cause
    // one too when the pointer has strayed from the window before the grab took it back.
    if (event.mode == NotifyGrab && buttonsDown_ != 0 && !services_.confinement.Grabbing())
        LoseCapture();
    else if (event.type == LeaveNotify && event.mode == NotifyNormal
        && event.detail != NotifyInferior) {
        MotionEndedAt(event.state, { event.x, event.y });
        events_.MouseLeftWindow();
    }
}

void X11Window::HandleConfigure(const XConfigureEvent& event)
{
    const TSize size { event.width, event.height };
    if (size == clientSize_)
        return;
    clientSize_ = size;
    damage_ = Intersection(damage_, Bounds(0, 0, size.Width, size.Height));
    if (windowSurface_)
        windowSurface_->Resize(size);
    events_.Resized(size);
}

void X11Window::HandleClientMessage(const XClientMessageEvent& event)
{
    const X11Atoms& atoms = services_.display.Atoms();
    if (event.message_type != atoms.WM_PROTOCOLS || event.format != 32)
        return;
    const Atom protocol = Atom(event.data.l[0]);
    if (protocol == atoms.WM_DELETE_WINDOW) {
        events_.CloseRequested();
    } else if (protocol == atoms.NET_WM_PING) {
        // The manager asks whether we still respond; the answer is its own event sent back to
        // the root window. It answers for all input before it too, motion still to be asked
        // after among it, and for the frame that shows it: one held back for the next refresh
        // is painted now, so whoever asked finds on screen what the input before it made.
        DeliverHintedMotion();
        PaintFrame();
        XEvent reply {};
        reply.xclient = event;
        reply.xclient.window = services_.display.Root();
        XSendEvent(xlib_, services_.display.Root(), False,
            SubstructureNotifyMask | SubstructureRedirectMask, &reply);
    }
}

void X11Window::HandleGone(bool destroyed)
{
    mapped_ = false;
    destroyed_ = destroyed_ || destroyed;
    services_.confinement.Release();
    LoseCapture();
    // A window destroyed from outside is closed as surely as by its close box.
    if (destroyed)
        events_.CloseRequested();
}

void X11Window::LoseCapture()
{
    if (buttonsDown_ == 0)
        return;
    buttonsDown_ = 0;
    events_.CaptureLost();
}

bool X11Window::HasDamage() const
{
    return mapped_ && !damage_.IsEmpty();
}

bool X11Window::HasFramePending() const
{
    return motionHinted_ || HasDamage();
}

void X11Window::PaintFrame()
{
    if (!HasDamage())
        return;
    const TRect damage = damage_;
    damage_ = {};
    if (doubleBuffered_) {
        std::unique_ptr<X11BackBuffer> buffer = std::move(firstFrameBuffer_);
        if (!buffer || buffer->Area() != damage)
            buffer = std::make_unique<X11BackBuffer>(
                services_.display, window_, damage, services_.fonts, services_.bitmaps);
        Paint(buffer->Drawing(), damage);
        buffer->CopyTo(window_, copyGc_);
    } else {
        Paint(WindowSurface(), damage);
    }
    // A quarter of a megabyte at the sizes a HiDPI desktop shows, among the costliest of the
    // server's start-up work. Sent with the first frame, it would keep the server reading it
    // before it lets anyone show that frame (a compositor, say); a refresh later the frame is
    // on the screen, and managers and taskbars follow the property as it changes.
    if (!iconToSet_.empty() && !iconDue_)
        iconDue_ = FramePacer::Clock::now() + FramePacer::defaultInterval;
}

std::optional<FramePacer::Clock::time_point> X11Window::IconDue() const
{
    return iconToSet_.empty() ? std::nullopt : iconDue_;
}

void X11Window::SendIconWhenDue(FramePacer::Clock::time_point now)
{
    const std::optional<FramePacer::Clock::time_point> due = IconDue();
    if (!due || now < *due)
        return;
    if (!destroyed_)
        SetIcon(services_.display, window_, iconToSet_);
    iconToSet_ = {};
}

void X11Window::Paint(Surface& surface, const TRect& damage)
{
    surface.SetClip(damage);
    events_.Paint(surface, damage);
}

Surface& X11Window::WindowSurface()
{
    if (!windowSurface_)
        windowSurface_ = std::make_unique<X11Surface>(xlib_,
            X11Surface::Target { window_, Bounds(0, 0, clientSize_.Width, clientSize_.Height),
                services_.display.WindowVisual(), services_.display.WindowColormap(),
                services_.display.WindowFormat() },
            services_.fonts, services_.bitmaps);
    return *windowSurface_;
}

TRect X11Window::FrameExtents()
{
    return frameExtents_.Get(shown_);
}

void X11Window::Show(TPoint outerTopLeft)
{
    if (destroyed_)
        return;
    // With NorthWest gravity the manager keeps the frame's outer corner where the hints say.
    SetNormalHints(services_.display, window_, sizeable_, outerTopLeft, clientSize_);
    XMoveWindow(xlib_, window_, outerTopLeft.X, outerTopLeft.Y);
    XMapWindow(xlib_, window_);
    shown_ = true;
}

TPoint X11Window::ClientOrigin()
{
    if (destroyed_)
        return {};
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(xlib_, window_, services_.display.Root(), 0, 0, &x, &y, &child);
    return { x, y };
}

TRect X11Window::ScreenArea()
{
    const TPoint origin = ClientOrigin();
    return Bounds(origin.X, origin.Y, clientSize_.Width, clientSize_.Height);
}

void X11Window::Invalidate(const TRect& rect)
{
    damage_
        = Union(damage_, Intersection(rect, Bounds(0, 0, clientSize_.Width, clientSize_.Height)));
}

void X11Window::SetPointerShape(PointerShape shape)
{
    if (destroyed_ || pointerShape_ == shape)
        return;
    XDefineCursor(xlib_, window_, services_.cursors.Get(shape));
    pointerShape_ = shape;
}

void X11Window::SetDoubleBuffered(bool doubleBuffered)
{
    doubleBuffered_ = doubleBuffered;
    if (doubleBuffered)
        windowSurface_.reset();
    else
        firstFrameBuffer_.reset();
}

void X11Window::ConfinePointer(const TRect* clientRect)
{
    if (!clientRect) {
        const bool buttonsHeld = std::ranges::any_of(
            services_.windows, [](const X11Window* window) { return window->ButtonsHeld(); });
        services_.confinement.Release(buttonsHeld, services_.lastInputTime);
        return;
    }
    // The whole client area, as it always is for a drag, is held by the window itself: under
    // Xwayland only a window with a surface of its own can take the compositor's pointer
    // confinement.
    const bool whole = *clientRect == Bounds(0, 0, clientSize_.Width, clientSize_.Height);
    const TPoint origin = ClientOrigin();
    services_.confinement.Confine(clientRect->Offset(origin.X, origin.Y), window_,
        whole ? window_ : None, services_.lastInputTime);
}

} // namespace formkit::x11
