/*
 * Shows a picture loaded at construction, either stretched over the control or at its own pixel
 * size from the control's top left corner.
 */
#include "Image.h"

#include "Canvas.h"

TImage::TImage(TComponent* owner, const TImageLayout& layout)
    : TGraphicControl(owner)
    , stretch_(layout.Stretch)
{
    SetName(layout.Name);
    SetBounds(layout.Bounds.Left, layout.Bounds.Top, layout.Bounds.Width(), layout.Bounds.Height());
    // An empty name skips the load.
    if (*layout.Picture)
        picture_.LoadFromResource(layout.Picture);
}

void TImage::Paint(TCanvas& canvas)
{
    const TRect natural { 0, 0, picture_.Width(), picture_.Height() };
    canvas.StretchDraw(stretch_ ? ClientRect() : natural, picture_);
}
