// Preloaded into a program the bench measures, to see its wl_surface requests as it sends them.
//
// Every request a libwayland client sends, whichever of libwayland's marshalling functions the
// toolkit calls, ends in wl_proxy_marshal_array_flags, and libwayland calls even its own copy
// through the PLT, so defining it here sees them all. What it adds to a request is one pointer
// comparison, and to a commit a clock read and two atomic increments: some tens of nanoseconds,
// against the microseconds libwayland itself spends on a request.
#include "CommitCounters.h"

#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client-core.h>
#include <wayland-client-protocol.h>

namespace {

using MarshalArrayFlags = wl_proxy* (*)(wl_proxy*, std::uint32_t, const wl_interface*,
    std::uint32_t, std::uint32_t, wl_argument*);

bench::CommitCounters* counters = nullptr;
MarshalArrayFlags marshal = nullptr;
// The surface a buffer was last attached to, whose next commit carries it. A window of a plain
// toolkit program has one surface drawing at a time, which is all this has to tell apart.
std::atomic<wl_proxy*> attachedTo { nullptr };

std::int64_t MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Before main, so the program's first request already finds both.
__attribute__((constructor)) void Attach()
{
    marshal = reinterpret_cast<MarshalArrayFlags>(dlsym(RTLD_NEXT, "wl_proxy_marshal_array_flags"));
    const char* path = std::getenv(bench::commitCountersVariable);
    if (!path)
        return;
    const int fd = open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    void* page
        = mmap(nullptr, sizeof(bench::CommitCounters), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (page != MAP_FAILED)
        counters = static_cast<bench::CommitCounters*>(page);
}

// A wl_proxy starts with its wl_object, whose first member is the interface: libwayland 1.21
// has no call that returns it, and a name comparison per request would cost more.
const wl_interface* InterfaceOf(wl_proxy* proxy)
{
    return *reinterpret_cast<const wl_interface* const*>(proxy);
}

void Observe(wl_proxy* proxy, std::uint32_t opcode, const wl_argument* args)
{
    if (!counters || InterfaceOf(proxy) != &wl_surface_interface)
        return;
    if (opcode == WL_SURFACE_ATTACH) {
        attachedTo = args[0].o ? proxy : nullptr;
        return;
    }
    if (opcode != WL_SURFACE_COMMIT)
        return;
    counters->commits.fetch_add(1, std::memory_order_relaxed);
    wl_proxy* expected = proxy;
    if (!attachedTo.compare_exchange_strong(expected, nullptr))
        return;
    counters->bufferCommits.fetch_add(1, std::memory_order_relaxed);
    std::int64_t none = 0;
    if (counters->firstBufferCommitNs.load(std::memory_order_relaxed) == none)
        counters->firstBufferCommitNs.compare_exchange_strong(none, MonotonicNs());
}

} // namespace

extern "C" wl_proxy* wl_proxy_marshal_array_flags(wl_proxy* proxy, std::uint32_t opcode,
    const wl_interface* interface, std::uint32_t version, std::uint32_t flags, wl_argument* args)
{
    Observe(proxy, opcode, args);
    return marshal(proxy, opcode, interface, version, flags, args);
}
