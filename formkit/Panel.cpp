/*
 * Paints a panel from the outside in: background, outer bevel, inner bevel, then the caption
 * centred in the space left. The caption's position is kept between paints and measured again only
 * when needed.
 */
#include "Panel.h"

#include "Bevel.h"
#include "Canvas.h"
#include "Form.h"

TPanel::TPanel(TComponent* owner, const TPanelLayout& layout)
    : TWinControl(owner)
    , caption_(layout.Caption)
    , color_(layout.Color)
    , parentBackground_(layout.ParentBackground)
    , bevelOuter_(layout.BevelOuter)
    , bevelInner_(layout.BevelInner)
    , bevelWidth_(layout.BevelWidth)
{
    SetName(layout.Name);
    SetBounds(layout.Bounds.Left, layout.Bounds.Top, layout.Bounds.Width(), layout.Bounds.Height());
}

void TPanel::Paint(TCanvas& canvas)
{
    const TColor fill = parentBackground_ && Parent() ? Parent()->Color() : color_;
    canvas.FillRect(ClientRect(), fill);
    TRect inside = DrawBevel(canvas, ClientRect(), bevelOuter_, bevelWidth_);
    inside = DrawBevel(canvas, inside, bevelInner_, bevelWidth_);
    if (caption_.empty())
        return;
    // The font must be set before CaptionPosition, which measures with it and compares it with the
    // cached one.
    if (Parent())
        canvas.Font = Parent()->Font();
    const TPoint at = CaptionPosition(canvas, inside);
    canvas.TextOut(at.X, at.Y, caption_);
}

TPoint TPanel::CaptionPosition(TCanvas& canvas, const TRect& inside)
{
    const TSize size { Width(), Height() };
    // Caption and bevels need no check here because only the constructor sets them. The initial
    // size of -1 by -1 makes the first paint measure.
    if (size != captionLaidOutFor_ || canvas.Font != captionFont_) {
        const TSize text = canvas.TextExtent(caption_);
        // With inside.Left 2, width 100 and text width 40, the caption starts at 32.
        captionPosition_ = { inside.Left + (inside.Width() - text.Width) / 2,
            inside.Top + (inside.Height() - text.Height) / 2 };
        captionLaidOutFor_ = size;
        captionFont_ = canvas.Font;
    }
    return captionPosition_;
}
