/*
 * Keeps one entry for each output it has bound and answers questions about scale from the settled
 * values. A scale event changes only the pending value; the done event that closes the batch makes
 * it current and calls changed_ if it differs. Entries hold both the registry name, by which
 * removals come, and the wl_output, by which events and windows refer to them.
 */
#include "WaylandOutputs.h"

#include <algorithm>

namespace formkit::wayland {

const wl_output_listener WaylandOutputs::listener {
    .geometry = [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                    const char*, int32_t) {},
    .mode = [](void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {},
    .done = [](void* data, wl_output* output) { static_cast<WaylandOutputs*>(data)->Done(output); },
    .scale =
        [](void* data, wl_output* output, int32_t factor) {
            // A factor below 1 is raised to 1, so a scale is never zero or negative.
            auto* self = static_cast<WaylandOutputs*>(data);
            for (Output& known : self->outputs_)
                if (known.output == output)
                    known.pending = std::max(1, factor);
        },
};

WaylandOutputs::~WaylandOutputs()
{
    Clear();
}

void WaylandOutputs::Clear()
{
    for (const Output& known : outputs_)
        wl_output_destroy(known.output);
    outputs_.clear();
}

void WaylandOutputs::Add(wl_registry* registry, uint32_t name, uint32_t version)
{
    // Version 2 tells the scale and closes each batch of changes with done.
    if (version < 2)
        return;
    // Bound at version 2 even if more is offered, so no event arrives that the listener has no
    // handler for.
    auto* output
        = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
    outputs_.push_back({ name, output });
    // The listener gets this object and not the entry, since entries move when the vector grows or
    // one is erased.
    wl_output_add_listener(output, &listener, this);
}

void WaylandOutputs::Remove(uint32_t name)
{
    // The name may be that of some other kind of global, which is not in the list and is ignored.
    const auto gone = std::ranges::find(outputs_, name, &Output::name);
    if (gone == outputs_.end())
        return;
    wl_output_destroy(gone->output);
    outputs_.erase(gone);
    // Called after the erase, so whoever asks for scales in answer no longer counts the output
    // that went.
    if (changed_)
        changed_();
}

void WaylandOutputs::Done(wl_output* output)
{
    const auto found = std::ranges::find(outputs_, output, &Output::output);
    if (found == outputs_.end() || found->scale == found->pending)
        return;
    // With scale 1 and pending 2, this done settles 2 and reports it; another done with nothing
    // new returns above.
    found->scale = found->pending;
    if (changed_)
        changed_();
}

int WaylandOutputs::ScaleOf(const wl_output* output) const
{
    const auto found = std::ranges::find(outputs_, output, &Output::output);
    return found == outputs_.end() ? 1 : found->scale;
}

int WaylandOutputs::LargestScale(const std::vector<wl_output*>& outputs) const
{
    // Starting from 1 gives a usable scale even when no output is known. Outputs at 1 and 2 give
    // 2.
    int largest = 1;
    if (outputs.empty())
        for (const Output& known : outputs_)
            largest = std::max(largest, known.scale);
    for (const wl_output* output : outputs)
        largest = std::max(largest, ScaleOf(output));
    return largest;
}

bool WaylandOutputs::Knows(const wl_output* output) const
{
    return std::ranges::find(outputs_, output, &Output::output) != outputs_.end();
}

} // namespace formkit::wayland
