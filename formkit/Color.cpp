/*
 * Gives fixed values for the system colours named in Color.h; an index without a case comes out
 * black.
 */
#include "Color.h"

namespace formkit {

Rgb DefaultSystemColor(unsigned index)
{
    switch (index) {
    case SystemColorIndex(clWindowText):
        return 0x000000;
    // clBtnFace is 0xFF00000F, so its index is 15.
    case SystemColorIndex(clBtnFace):
        return 0xF0F0F0;
    case SystemColorIndex(clBtnShadow):
        return 0xA0A0A0;
    case SystemColorIndex(clBtnHighlight):
        return 0xFFFFFF;
    default:
        return 0x000000;
    }
}

} // namespace formkit
