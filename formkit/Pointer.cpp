/*
 * Passes the rectangle, or nullptr to release, on to Screen.
 */
#include "Pointer.h"

#include "Screen.h"

void ClipCursor(const TRect* rect)
{
    Screen->ConfinePointer(rect);
}
