/*
 * Forwards pointer confinement, including the nullptr that ends it, to the application's backend.
 */
#include "Pointer.h"

#include "Application.h"

void ClipCursor(const TRect* rect)
{
    Application->Backend().ConfinePointer(rect);
}
