/*
 * Passes the length explicitly, since a string_view need not end in a null, and flushes by hand
 * because _Exit need not.
 */
#include "Fatal.h"

#include <cstdio>
#include <cstdlib>

namespace formkit {

void Fatal(std::string_view message)
{
    std::fprintf(stderr, "%.*s\n", int(message.size()), message.data());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace formkit
