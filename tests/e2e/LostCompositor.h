#pragma once

#include <gtest/gtest.h>
// Xlib after gtest: Xlib defines None as a macro, and gtest declares a type of that name.
#include "ProgramUnderTest.h"

#include <algorithm>
#include <string>

namespace e2e {

// A native program whose compositor died under it leaves by itself within a second, with status
// 1 and one line saying why.
inline void expectLeftSayingItLostTheCompositor(ProgramUnderTest& program)
{
    const auto status = program.waitForExit(std::chrono::seconds(1));
    ASSERT_TRUE(status) << "still running a second after its compositor died";
    EXPECT_TRUE(status->exited) << *status << ": it died of a signal, not by leaving";
    EXPECT_EQ(status->code, 1) << *status;
    const std::string error = program.standardError();
    EXPECT_EQ(std::ranges::count(error, '\n'), 1) << error;
    EXPECT_NE(error.find("lost the connection"), std::string::npos) << error;
}

} // namespace e2e
