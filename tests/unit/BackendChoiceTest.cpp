/*
 * Checks how OpenBackend picks a backend: the first candidate that opens, the one asked for by
 * name, or an exit with a message. Each candidate pairs a name with an instance of Candidate,
 * whose outcome is fixed at compile time and which logs its name to the shared list. The death
 * tests run the call in a child process, so they judge exit code and error output instead of that
 * list.
 */
#include "formkit/BackendChoice.h"

#include "formkit/headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Which candidates were tried, in order.
std::vector<std::string> tried;

// Both settings are template arguments, so each instance is a plain function with nothing to
// capture.
template <bool opens, const char* name>
std::unique_ptr<formkit::Backend> Candidate(std::string& whyNot)
{
    // Logged before the outcome is decided, so failed attempts count too.
    tried.emplace_back(name);
    if (!opens) {
        whyNot = std::string(name) + ": nobody there";
        return nullptr;
    }
    return std::make_unique<formkit::headless::HeadlessBackend>();
}

// A template argument needs an array with static storage like this one; a string literal would not
// compile.
constexpr char first[] = "first";
constexpr char second[] = "second";

class BackendChoice : public testing::Test {
protected:
    void SetUp() override { tried.clear(); }
};

TEST_F(BackendChoice, TakesTheFirstThatOpensAndTriesNoFurther)
{
    const formkit::BackendCandidate candidates[]
        = { { first, Candidate<false, first> }, { second, Candidate<true, second> } };
    EXPECT_NE(formkit::OpenBackend(candidates, nullptr), nullptr);
    EXPECT_EQ(tried, (std::vector<std::string> { first, second }));

    // SetUp runs once per test, so the second half has to empty the list itself.
    tried.clear();
    const formkit::BackendCandidate bothOpen[]
        = { { first, Candidate<true, first> }, { second, Candidate<true, second> } };
    EXPECT_NE(formkit::OpenBackend(bothOpen, ""), nullptr);
    EXPECT_EQ(tried, (std::vector<std::string> { first }));
}

TEST_F(BackendChoice, ANamedOneIsTheOnlyOneTried)
{
    // Both would open, so order alone would pick first; only the name can lead to second.
    const formkit::BackendCandidate candidates[]
        = { { first, Candidate<true, first> }, { second, Candidate<true, second> } };
    EXPECT_NE(formkit::OpenBackend(candidates, second), nullptr);
    EXPECT_EQ(tried, (std::vector<std::string> { second }));
}

using BackendChoiceDeathTest = BackendChoice;

TEST_F(BackendChoiceDeathTest, NoneOpeningEndsWithOneLineGivingEveryReason)
{
    const formkit::BackendCandidate candidates[]
        = { { first, Candidate<false, first> }, { second, Candidate<false, second> } };
    EXPECT_EXIT(formkit::OpenBackend(candidates, nullptr), testing::ExitedWithCode(1),
        "^no display to open: first: nobody there; second: nobody there\n$");
}

TEST_F(BackendChoiceDeathTest, ANamedOneThatCannotOpenEndsWithItsOwnReasonAlone)
{
    // The first would open, so exiting shows that a named choice never falls back to another.
    const formkit::BackendCandidate candidates[]
        = { { first, Candidate<true, first> }, { second, Candidate<false, second> } };
    EXPECT_EXIT(formkit::OpenBackend(candidates, second), testing::ExitedWithCode(1),
        "^second: nobody there\n$");
}

TEST_F(BackendChoiceDeathTest, AnUnknownNameEndsNamingTheOnesThereAre)
{
    const formkit::BackendCandidate candidates[]
        = { { first, Candidate<true, first> }, { second, Candidate<true, second> } };
    EXPECT_EXIT(formkit::OpenBackend(candidates, "third"), testing::ExitedWithCode(1),
        "^FORMKIT_BACKEND=third names no window system this program has: first or second\n$");
}

} // namespace
