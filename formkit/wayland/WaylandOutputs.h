#pragma once

#include <cstdint>
#include <functional>
#include <vector>
#include <wayland-client.h>

namespace formkit::wayland {

// The compositor's outputs and the whole scale each is drawn at, as they come and go. A window
// is drawn at the largest scale of the outputs it is on.
class WaylandOutputs {
public:
    WaylandOutputs() = default;
    ~WaylandOutputs();
    WaylandOutputs(const WaylandOutputs&) = delete;
    WaylandOutputs& operator=(const WaylandOutputs&) = delete;

    // From the registry: an output global appeared, or a global (perhaps an output) went.
    void Add(wl_registry* registry, uint32_t name, uint32_t version);
    void Remove(uint32_t name);
    // Lets go of every output, before the connection they came on closes.
    void Clear();
    // Called once an output's scale has changed, or an output has gone.
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

    // The scale of one output; 1 for one we do not know.
    int ScaleOf(const wl_output* output) const;
    // The largest scale among outputs, or among all of them when outputs is empty: the best
    // guess for a window that has not yet been shown anywhere.
    int LargestScale(const std::vector<wl_output*>& outputs) const;
    bool Knows(const wl_output* output) const;

private:
    struct Output {
        uint32_t name;
        wl_output* output;
        int scale = 1;
        // The scale the output's last done event settled, and the one still coming.
        int pending = 1;
    };

    static const wl_output_listener listener;

    void Done(wl_output* output);

    std::vector<Output> outputs_;
    std::function<void()> changed_;
};

} // namespace formkit::wayland
