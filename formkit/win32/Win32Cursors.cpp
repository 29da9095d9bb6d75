/*
 * Fills the table that Get indexes by shape; the null module selects the system's cursors.
 */
#include "Win32Cursors.h"

namespace formkit::win32 {

Win32Cursors::Win32Cursors()
    : cursors_ {
        LoadCursorW(nullptr, IDC_ARROW),
        LoadCursorW(nullptr, IDC_SIZEWE),
        LoadCursorW(nullptr, IDC_SIZENS),
        LoadCursorW(nullptr, IDC_SIZENWSE),
        LoadCursorW(nullptr, IDC_SIZENESW),
    }
{
}

} // namespace formkit::win32
