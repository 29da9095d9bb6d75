#pragma once

#include <string>

namespace bench {

// Runs the program once under valgrind's callgrind and leaves two dumps beside `outFile`: one
// taken right after the first frame (the start-up), and one holding only `motions` motions of
// a panel drag, each waited for on the screen, so its counts divided by `motions` are the
// cost of one. The program is then closed through WM_DELETE_WINDOW, as its close box would.
void ProfileWithCallgrind(const std::string& program, const std::string& outFile, int motions);

} // namespace bench
