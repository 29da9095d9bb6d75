#include "formkit/eventloop/DescriptorPoll.h"

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using formkit::DescriptorReader;
using formkit::DescriptorWatch;
using formkit::DescriptorWatches;
using formkit::eventloop::DescriptorPoll;

// Both ends of a pipe, closed with it.
class Pipe {
public:
    Pipe()
    {
        if (pipe2(ends_, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
    }
    ~Pipe()
    {
        CloseWriteEnd();
        close(ends_[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int ReadEnd() const { return ends_[0]; }
    int WriteEnd() const { return ends_[1]; }
    void Write() const { ASSERT_EQ(write(ends_[1], "x", 1), 1); }
    void CloseWriteEnd()
    {
        if (ends_[1] >= 0)
            close(ends_[1]);
        ends_[1] = -1;
    }

private:
    int ends_[2];
};

// Counts how often it was told, and runs what it is given to do when told.
class CountingReader final : public DescriptorReader {
public:
    void Readable() override
    {
        ++told;
        if (onReadable)
            onReadable();
    }

    bool WaitsToWrite() const override { return waitsToWrite; }

    int told = 0;
    std::function<void()> onReadable;
    bool waitsToWrite = false;
};

struct Wakening {
    const char* name;
    bool windowSystemWritten;
    std::vector<bool> watchedWritten;
};

std::ostream& operator<<(std::ostream& out, const Wakening& wakening)
{
    return out << wakening.name;
}

class DescriptorPollWakes : public testing::TestWithParam<Wakening> { };

// Whatever woke it, the loop learns whether its window system has something, and exactly the
// readers of the watched descriptors that have something are told, and only once asked to be.
TEST_P(DescriptorPollWakes, ReportsTheWindowSystemAndTellsTheReadersOfWhatIsReadable)
{
    const Wakening& wakening = GetParam();
    Pipe windowSystem;
    std::vector<std::unique_ptr<Pipe>> watched;
    std::vector<CountingReader> readers(wakening.watchedWritten.size());
    DescriptorWatches watches;
    std::vector<std::unique_ptr<DescriptorWatch>> kept;
    for (CountingReader& reader : readers) {
        watched.push_back(std::make_unique<Pipe>());
        kept.push_back(watches.Watch(watched.back()->ReadEnd(), reader));
    }
    if (wakening.windowSystemWritten)
        windowSystem.Write();
    for (size_t i = 0; i < watched.size(); ++i)
        if (wakening.watchedWritten[i])
            watched[i]->Write();

    DescriptorPoll poll(watches);
    const short reported = poll.Wait(windowSystem.ReadEnd(), std::nullopt);
    EXPECT_EQ(reported, wakening.windowSystemWritten ? POLLIN : 0);
    for (const CountingReader& reader : readers)
        EXPECT_EQ(reader.told, 0) << "told before the loop asked";
    poll.TellReaders();
    for (size_t i = 0; i < readers.size(); ++i)
        EXPECT_EQ(readers[i].told, wakening.watchedWritten[i] ? 1 : 0) << "reader " << i;
    poll.TellReaders();
    for (size_t i = 0; i < readers.size(); ++i)
        EXPECT_EQ(readers[i].told, wakening.watchedWritten[i] ? 1 : 0)
            << "reader " << i << " told again of the same wait";
}

INSTANTIATE_TEST_SUITE_P(Cases, DescriptorPollWakes,
    testing::Values(Wakening { "WindowSystemAlone", true, {} },
        Wakening { "WindowSystemWithNothingElseReadable", true, { false, false } },
        Wakening { "OneWatchedAlone", false, { false, true, false } },
        Wakening { "WindowSystemAndTwoWatched", true, { true, false, true } }),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(DescriptorPoll, TimesOutWithNothingReadableAndTellsNoOne)
{
    Pipe windowSystem;
    Pipe watched;
    CountingReader reader;
    DescriptorWatches watches;
    const auto watch = watches.Watch(watched.ReadEnd(), reader);
    DescriptorPoll poll(watches);
    EXPECT_EQ(poll.Wait(windowSystem.ReadEnd(), std::chrono::nanoseconds(0)), 0);
    poll.TellReaders();
    EXPECT_EQ(reader.told, 0);
}

// A window system that went away is reported as such, so the loop can stop rather than spin.
TEST(DescriptorPoll, ReportsAWindowSystemThatHungUp)
{
    Pipe windowSystem;
    windowSystem.CloseWriteEnd();
    DescriptorWatches watches;
    DescriptorPoll poll(watches);
    const short reported = poll.Wait(windowSystem.ReadEnd(), std::nullopt);
    EXPECT_TRUE(reported & POLLHUP);
    EXPECT_FALSE(reported & POLLIN);
}

// A reader may end watches as it reads (a bus that went away): one it ended is not told, though
// its descriptor was readable, and a watch ended is not polled again.
TEST(DescriptorPoll, AReaderEndingAnotherWatchKeepsThatOneFromBeingTold)
{
    Pipe windowSystem;
    Pipe first;
    Pipe second;
    CountingReader firstReader;
    CountingReader secondReader;
    DescriptorWatches watches;
    auto firstWatch = watches.Watch(first.ReadEnd(), firstReader);
    auto secondWatch = watches.Watch(second.ReadEnd(), secondReader);
    firstReader.onReadable = [&] { secondWatch.reset(); };
    first.Write();
    second.Write();

    DescriptorPoll poll(watches);
    EXPECT_EQ(poll.Wait(windowSystem.ReadEnd(), std::nullopt), 0);
    poll.TellReaders();
    EXPECT_EQ(firstReader.told, 1);
    EXPECT_EQ(secondReader.told, 0);

    firstWatch.reset();
    EXPECT_TRUE(watches.Empty());
    EXPECT_EQ(poll.Wait(windowSystem.ReadEnd(), std::chrono::nanoseconds(0)), 0);
    poll.TellReaders();
    EXPECT_EQ(firstReader.told, 1) << "told of a descriptor no longer watched";
}

// A reader with output waiting is woken when its descriptor can take more, and only then: an
// empty pipe's write end always can, and has nothing to read.
TEST(DescriptorPoll, AReaderWaitingToWriteIsToldOnceTheDescriptorTakesMore)
{
    Pipe windowSystem;
    Pipe out;
    CountingReader writer;
    DescriptorWatches watches;
    const auto watch = watches.Watch(out.WriteEnd(), writer);
    DescriptorPoll poll(watches);
    EXPECT_EQ(poll.Wait(windowSystem.ReadEnd(), std::chrono::nanoseconds(0)), 0);
    poll.TellReaders();
    EXPECT_EQ(writer.told, 0) << "told with nothing waiting to be written";

    writer.waitsToWrite = true;
    EXPECT_EQ(poll.Wait(windowSystem.ReadEnd(), std::nullopt), 0);
    poll.TellReaders();
    EXPECT_EQ(writer.told, 1);
}

} // namespace
