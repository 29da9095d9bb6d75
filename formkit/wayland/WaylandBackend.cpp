#include "WaylandBackend.h"

#include "OpenWaylandBackend.h"
#include "WaylandWindow.h"

namespace formkit::wayland {

WaylandBackend::WaylandBackend(wl_display* connected)
    : connection_(connected)
    , fonts_(fontconfig_)
    , cursors_(connection_.Compositor(), connection_.Shm())
    , pointer_(connection_.Seat(), connection_.TabletManager(), cursors_, windows_)
    , confinement_(connection_.Compositor(), connection_.PointerConstraints())
    , decorations_(connection_.Display(), fontconfig_)
    , poll_(watches_)
{
    connection_.Outputs().OnChange([this] {
        for (WaylandWindow* window : windows_)
            window->OutputsChanged();
    });
}

WaylandBackend::~WaylandBackend() = default;

std::unique_ptr<NativeWindow> WaylandBackend::CreateNativeWindow(
    const WindowSettings& wanted, WindowEvents& events)
{
    return std::make_unique<WaylandWindow>(WaylandWindowServices { connection_, fonts_, bitmaps_,
                                               pointer_, confinement_, decorations_, windows_ },
        wanted, events);
}

TSize WaylandBackend::TextExtent(const TFont& font, std::string_view text)
{
    return fonts_.Extent(font, text);
}

std::unique_ptr<DescriptorWatch> WaylandBackend::WatchDescriptor(
    int descriptor, DescriptorReader& reader)
{
    return watches_.Watch(descriptor, reader);
}

// Everything one read from the compositor brought is handled before a frame is painted, so a
// burst of input or configures costs one frame. Frames are paced by the compositor's frame
// callbacks, so the loop sleeps until the compositor or a watched descriptor has something.
void WaylandBackend::Run()
{
    while (!quitting_) {
        PaintFrames();
        if (libdecor* context = decorations_.ContextIfMade())
            ExchangeThroughLibdecor(context);
        else
            connection_.Exchange(poll_);
    }
    quitting_ = false;
}

// A plugin may have event sources of its own beside the connection, which only libdecor's
// dispatch serves; it reads and handles the connection's events too. With descriptors watched
// beside it, the loop sleeps on libdecor's descriptor and theirs together, as libdecor asks of a
// program with a loop of its own, then has libdecor handle what came without waiting.
void WaylandBackend::ExchangeThroughLibdecor(libdecor* context)
{
    int timeout = -1;
    if (watches_.Empty()) {
        connection_.Flush();
    } else {
        connection_.WaitBeside(poll_, libdecor_get_fd(context));
        timeout = 0;
    }
    if (libdecor_dispatch(context, timeout) < 0 || wl_display_get_error(connection_.Display()))
        connection_.Lost();
}

void WaylandBackend::Quit()
{
    quitting_ = true;
}

void WaylandBackend::PaintFrames()
{
    // By index: a paint handler that closes a window shrinks the list under us.
    for (size_t i = 0; i < windows_.size(); ++i)
        windows_[i]->PaintFrame();
}

} // namespace formkit::wayland

std::unique_ptr<formkit::Backend> formkit::wayland::OpenWaylandBackend(std::string& whyNot)
{
    wl_display* display = WaylandConnection::Connect(whyNot);
    if (!display)
        return nullptr;
    return std::make_unique<WaylandBackend>(display);
}
