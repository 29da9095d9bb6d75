/*
 * Checks which of two buffers a frame is painted into and how much of it must be repainted. Begin
 * takes the new damage and answers with a buffer and a repaint rectangle, and that buffer then
 * counts as held until Released gets its number back. With both held, Begin answers nothing. Reset
 * comes first, since it sets the size and makes both buffers fresh.
 */
#include "formkit/wayland/BufferRotation.h"

#include <gtest/gtest.h>

namespace {

using formkit::wayland::BufferRotation;

constexpr TSize size { 334, 219 };
const TRect whole = Bounds(0, 0, size.Width, size.Height);

TEST(BufferRotation, FreshBuffersArePaintedWholeWhateverChanged)
{
    BufferRotation rotation;
    rotation.Reset(size);
    const auto first = rotation.Begin(Bounds(10, 10, 5, 5));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->repaint, whole);
    const auto second = rotation.Begin(Bounds(10, 10, 5, 5));
    ASSERT_TRUE(second);
    EXPECT_NE(second->buffer, first->buffer);
    EXPECT_EQ(second->repaint, whole);
}

TEST(BufferRotation, NothingWhileTheCompositorHoldsBothAndTheOneGivenBackIsReused)
{
    BufferRotation rotation;
    rotation.Reset(size);
    const int a = rotation.Begin(whole)->buffer;
    const int b = rotation.Begin(whole)->buffer;
    EXPECT_FALSE(rotation.Begin(Bounds(0, 0, 1, 1)));
    rotation.Released(b);
    const auto next = rotation.Begin(Bounds(0, 0, 1, 1));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->buffer, b);
    EXPECT_TRUE(rotation.Held(a));
}

// A buffer given back still shows the frame before last: it gets what the last frame changed
// too, and only that beside the new damage.
TEST(BufferRotation, ABufferGivenBackCatchesUpOnWhatTheOtherPainted)
{
    BufferRotation rotation;
    rotation.Reset(size);
    const int first = rotation.Begin(whole)->buffer;
    const auto moved = rotation.Begin(Bounds(100, 50, 20, 20));
    ASSERT_TRUE(moved);
    rotation.Released(first);

    const auto next = rotation.Begin(Bounds(110, 60, 20, 20));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->buffer, first);
    // The first buffer missed the square from (100, 50) to (120, 70), and the new damage runs from
    // (110, 60) to (130, 80), so the repaint is the 30 by 30 square from (100, 50).
    EXPECT_EQ(next->repaint, Union(Bounds(100, 50, 20, 20), Bounds(110, 60, 20, 20)));
}

// Compositors that copy a buffer at commit give it back at once: painting into it again costs
// only the new damage.
TEST(BufferRotation, TheLastFramesBufferGivenBackAtOnceIsPaintedAgain)
{
    BufferRotation rotation;
    rotation.Reset(size);
    rotation.Released(rotation.Begin(whole)->buffer);
    const auto moved = rotation.Begin(Bounds(100, 50, 20, 20));
    ASSERT_TRUE(moved);
    rotation.Released(moved->buffer);

    const auto next = rotation.Begin(Bounds(110, 60, 20, 20));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->buffer, moved->buffer);
    EXPECT_EQ(next->repaint, Bounds(110, 60, 20, 20));
}

TEST(BufferRotation, RepaintStaysInsideTheBuffer)
{
    BufferRotation rotation;
    rotation.Reset(size);
    rotation.Released(rotation.Begin(whole)->buffer);
    // Of the 100 by 100 damage only 334 - 300 = 34 columns and 219 - 200 = 19 rows lie inside.
    // This also needs the released buffer to be picked, as the unpainted one would be repainted
    // whole.
    EXPECT_EQ(rotation.Begin(Bounds(300, 200, 100, 100))->repaint, Bounds(300, 200, 34, 19));
}

TEST(BufferRotation, ANewSizeStartsOverWithNothingHeld)
{
    BufferRotation rotation;
    rotation.Reset(size);
    rotation.Begin(whole);
    rotation.Begin(whole);
    // Both buffers are still held here, so without the reset the next Begin would give nothing.
    rotation.Reset({ 400, 300 });
    const auto frame = rotation.Begin(Bounds(0, 0, 1, 1));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->repaint, Bounds(0, 0, 400, 300));
}

} // namespace
