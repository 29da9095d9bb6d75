#pragma once

#include <stdexcept>
#include <string>

namespace bench {

// What both benches are told on their command lines: how many interleaved runs to take medians
// over, how many warm-up rounds go first, and which build of our program to measure.
struct RunOptions {
    int runs;
    int warmups = 1;
    std::string program;
};

// Reads "--option value" pairs: --runs, --warmups and --program into run, any other through
// other(option, value), which returns false for one it does not know either.
template <typename Other> void ParseRunOptions(int argc, char** argv, RunOptions& run, Other other)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            throw std::invalid_argument(option + " needs a value");
        const std::string value = argv[++i];
        if (option == "--runs")
            run.runs = std::stoi(value);
        else if (option == "--warmups")
            run.warmups = std::stoi(value);
        else if (option == "--program")
            run.program = value;
        else if (!other(option, value))
            throw std::invalid_argument("unknown option " + option);
    }
    if (run.runs < 1)
        throw std::invalid_argument("--runs needs at least 1");
}

} // namespace bench
