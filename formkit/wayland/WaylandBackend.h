#pragma once

#include "WaylandBitmapCache.h"
#include "WaylandConfinement.h"
#include "WaylandConnection.h"
#include "WaylandCursors.h"
#include "WaylandDecorations.h"
#include "WaylandFonts.h"
#include "WaylandPointer.h"
#include "formkit/Backend.h"
#include "formkit/DescriptorWatches.h"
#include "formkit/eventloop/DescriptorPoll.h"
#include "formkit/fontconfig/FontconfigLoad.h"

#include <vector>

namespace formkit::wayland {

class WaylandWindow;

// The backend for Wayland compositors: the connection, the shared caches, the seat and the event
// loop.
class WaylandBackend final : public Backend {
public:
    explicit WaylandBackend(wl_display* connected);
    ~WaylandBackend() override;

    std::unique_ptr<NativeWindow> CreateNativeWindow(
        const WindowSettings& wanted, WindowEvents& events) override;
    // Wayland tells a client nothing of the screens, and the compositor places every window.
    TRect PrimaryScreen() override { return {}; }
    TRect WorkArea() override { return {}; }
    TSize TextExtent(const TFont& font, std::string_view text) override;
    std::unique_ptr<DescriptorWatch> WatchDescriptor(
        int descriptor, DescriptorReader& reader) override;
    void Run() override;
    void Quit() override;

private:
    void PaintFrames();
    // One turn of the loop once libdecor decorates a window.
    void ExchangeThroughLibdecor(libdecor* context);

    // First, so the configuration loads while we bind the globals and make the window.
    fontconfig::FontconfigLoad fontconfig_;
    WaylandConnection connection_;
    WaylandFonts fonts_;
    WaylandBitmapCache bitmaps_;
    WaylandCursors cursors_;
    std::vector<WaylandWindow*> windows_;
    WaylandPointer pointer_;
    WaylandConfinement confinement_;
    WaylandDecorations decorations_;
    DescriptorWatches watches_;
    eventloop::DescriptorPoll poll_;
    bool quitting_ = false;
};

} // namespace formkit::wayland
