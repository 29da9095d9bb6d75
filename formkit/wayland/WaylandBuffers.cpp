/*
 * Supplies the shared-memory buffers a window's frames are painted into. Resize records the size
 * and drops the old pair, and Begin asks the BufferRotation for a free slot and makes its buffer
 * on first use. From then on the slot counts as held, until the compositor's release event reaches
 * Release. A buffer still held during a resize moves to retired_, so its memory outlives the
 * compositor's reading.
 */
#include "WaylandBuffers.h"

#include "formkit/Fatal.h"

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>

namespace formkit::wayland {

// A wl_buffer over memory of our own that the compositor maps too, and a pixman image on it.
class WaylandBuffers::ShmBuffer {
public:
    ShmBuffer(wl_shm* shm, TSize size, WaylandBuffers& owner, int slot)
        : owner_(owner)
        , slot_(slot)
        , stride_(size.Width * 4)
        , bytes_(size_t(stride_) * size_t(size.Height))
    {
        const int fd = memfd_create("formkit-frame", MFD_CLOEXEC);
        if (fd < 0 || ftruncate(fd, off_t(bytes_)) < 0)
            Fatal("Wayland: no memory for a frame of " + std::to_string(size.Width) + "x"
                + std::to_string(size.Height) + " pixels");
        pixels_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (pixels_ == MAP_FAILED)
            Fatal("Wayland: cannot map a frame's memory");
        // The pool's size is in bytes: 800x600 device pixels give a stride of 3200 and 1920000
        // bytes.
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int(bytes_));
        buffer_ = wl_shm_pool_create_buffer(
            pool, 0, size.Width, size.Height, stride_, WL_SHM_FORMAT_XRGB8888);
        // The wl_buffer keeps the pool's memory alive, and our mapping outlasts the descriptor, so
        // both can go now.
        wl_shm_pool_destroy(pool);
        close(fd);
        static const wl_buffer_listener listener { WaylandBuffers::Release };
        // The listener's data is this object's address, which stays the same when its unique_ptr
        // moves to retired_.
        wl_buffer_add_listener(buffer_, &listener, this);
        image_ = pixman_image_create_bits(
            PIXMAN_x8r8g8b8, size.Width, size.Height, static_cast<uint32_t*>(pixels_), stride_);
    }

    ~ShmBuffer()
    {
        // The image points into the mapping, so it goes before munmap.
        pixman_image_unref(image_);
        wl_buffer_destroy(buffer_);
        munmap(pixels_, bytes_);
    }

    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* Buffer() const { return buffer_; }
    pixman_image_t* Image() const { return image_; }
    WaylandBuffers& Owner() const { return owner_; }
    // Which of the pair it is; -1 once retired.
    int Slot() const { return slot_; }
    void Retire() { slot_ = -1; }

private:
    WaylandBuffers& owner_;
    int slot_;
    int stride_;
    size_t bytes_;
    void* pixels_ = nullptr;
    wl_buffer* buffer_ = nullptr;
    pixman_image_t* image_ = nullptr;
};

WaylandBuffers::WaylandBuffers(wl_shm* shm)
    : shm_(shm)
{
}

WaylandBuffers::~WaylandBuffers() = default;

void WaylandBuffers::Resize(TSize size, OutputScale scale)
{
    if (size == size_ && scale == scale_)
        return;
    size_ = size;
    scale_ = scale;
    for (int slot = 0; slot < BufferRotation::count; ++slot) {
        std::unique_ptr<ShmBuffer>& buffer = buffers_[size_t(slot)];
        // Held must be asked before rotation_.Reset below clears the flags.
        if (buffer && rotation_.Held(slot)) {
            buffer->Retire();
            retired_.push_back(std::move(buffer));
        }
        buffer.reset();
    }
    rotation_.Reset(size);
}

std::optional<WaylandBuffers::Frame> WaylandBuffers::Begin(const TRect& damage)
{
    // Without a size there is nothing to map, and mmap refuses a length of zero.
    if (size_.Width <= 0 || size_.Height <= 0)
        return std::nullopt;
    const std::optional<BufferRotation::Frame> frame = rotation_.Begin(damage);
    if (!frame)
        return std::nullopt;
    std::unique_ptr<ShmBuffer>& buffer = buffers_[size_t(frame->buffer)];
    // Memory is in device pixels while the rotation and its repaint stay logical: at scale
    // 180/120, 801x600 becomes 1202x900. A new buffer is painted whole, as Reset marked everything
    // missing.
    if (!buffer)
        buffer = std::make_unique<ShmBuffer>(shm_, scale_.ToDevice(size_), *this, frame->buffer);
    return Frame { buffer->Buffer(), buffer->Image(), frame->repaint };
}

void WaylandBuffers::Release(void* data, wl_buffer*)
{
    auto* buffer = static_cast<ShmBuffer*>(data);
    WaylandBuffers& owner = buffer->Owner();
    // A retired buffer must not free its old slot, which may now belong to a new buffer the
    // compositor holds.
    if (buffer->Slot() >= 0) {
        owner.rotation_.Released(buffer->Slot());
        return;
    }
    // Erasing destroys the buffer, so the pointer is dead afterwards.
    std::erase_if(owner.retired_,
        [buffer](const std::unique_ptr<ShmBuffer>& retired) { return retired.get() == buffer; });
}

} // namespace formkit::wayland
