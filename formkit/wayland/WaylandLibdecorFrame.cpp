/*
 * Wraps one surface in a libdecor frame and turns the frame's callbacks into calls on
 * ToplevelEvents. The constructor sets everything up and maps the frame; after that libdecor
 * drives it, and each configure is answered with a committed state before the window hears of it.
 * The callbacks find this object through the data pointer given to libdecor_decorate, so it has to
 * stay at the same address while the frame lives.
 */
#include "WaylandLibdecorFrame.h"

#include <string>

namespace formkit::wayland {

libdecor_frame_interface WaylandLibdecorFrame::frameInterface {
    .configure =
        [](libdecor_frame* frame, libdecor_configuration* configuration, void* data) {
            auto& events = static_cast<WaylandLibdecorFrame*>(data)->events_;
            int width = 0;
            int height = 0;
            // The compositor may leave the size to us, and then the call fails. A width or height
            // of zero counts the same, and the window keeps its current client size.
            const bool chosen
                = libdecor_configuration_get_content_size(configuration, frame, &width, &height)
                && width > 0 && height > 0;
            const TSize size = chosen ? TSize { width, height } : events.ClientSize();
            libdecor_state* state = libdecor_state_new(size.Width, size.Height);
            // Committing with the configuration acknowledges it, so this comes before the window
            // is told and may draw at the new size.
            libdecor_frame_commit(frame, state, configuration);
            libdecor_state_free(state);
            libdecor_window_state windowState = LIBDECOR_WINDOW_STATE_NONE;
            if (libdecor_configuration_get_window_state(configuration, &windowState))
                events.ActiveChanged((windowState & LIBDECOR_WINDOW_STATE_ACTIVE) != 0);
            // An empty size says that none was imposed, even though the state above was committed
            // with ClientSize.
            events.Configured(chosen ? std::optional<TSize>(size) : std::nullopt);
        },
    .close = [](libdecor_frame*,
                 void* data) { static_cast<WaylandLibdecorFrame*>(data)->events_.CloseAsked(); },
    .commit = [](libdecor_frame*,
                  void* data) { static_cast<WaylandLibdecorFrame*>(data)->events_.CommitAsked(); },
    .dismiss_popup = [](libdecor_frame*, const char*, void*) {},
};

WaylandLibdecorFrame::WaylandLibdecorFrame(
    libdecor* context, wl_surface* surface, const WindowSettings& wanted, ToplevelEvents& events)
    : events_(events)
    , frame_(libdecor_decorate(context, surface, &frameInterface, this))
{
    libdecor_frame_set_title(frame_, std::string(wanted.caption).c_str());
    libdecor_frame_set_app_id(frame_, appId);
    // The frame offers what the window asks for: never minimising or going full screen, and
    // resizing only when the window is sizeable.
    libdecor_frame_unset_capabilities(frame_,
        libdecor_capabilities((wanted.minimizeBox ? 0 : LIBDECOR_ACTION_MINIMIZE)
            | LIBDECOR_ACTION_FULLSCREEN | (wanted.sizeable ? 0 : LIBDECOR_ACTION_RESIZE)));
    if (!wanted.sizeable) {
        const TSize size = events.ClientSize();
        // Equal minimum and maximum pin the content to its present size.
        libdecor_frame_set_min_content_size(frame_, size.Width, size.Height);
        libdecor_frame_set_max_content_size(frame_, size.Width, size.Height);
    }
    // Mapped last, so the title, capabilities and limits are in place when the frame first shows.
    libdecor_frame_map(frame_);
}

WaylandLibdecorFrame::~WaylandLibdecorFrame()
{
    libdecor_frame_unref(frame_);
}

} // namespace formkit::wayland
