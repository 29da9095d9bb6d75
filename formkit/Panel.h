#pragma once

#include "Color.h"
#include "Control.h"
#include "Font.h"

#include <string>

enum TBevelCut { bvNone, bvLowered, bvRaised };

struct TPanelLayout {
    const char* Name = "";
    TRect Bounds;
    const char* Caption = "";
    TColor Color = clBtnFace;
    // Show the parent's background instead of Color.
    bool ParentBackground = true;
    TBevelCut BevelOuter = bvRaised;
    TBevelCut BevelInner = bvNone;
    int BevelWidth = 1;
};

// A flat box with a bevel and a caption centred both ways, in its parent's font.
class TPanel : public TWinControl {
public:
    TPanel(TComponent* owner, const TPanelLayout& layout);

    const std::string& Caption() const { return caption_; }
    TColor Color() const { return color_; }

    bool IsOpaque() const override { return true; }
    std::string_view WindowText() const override { return caption_; }
    void Paint(TCanvas& canvas) override;
    formkit::AccessibleRole Role() const override { return formkit::AccessibleRole::Panel; }

private:
    // The caption's place, worked out again only when the size or the font changes.
    TPoint CaptionPosition(TCanvas& canvas, const TRect& inside);

    std::string caption_;
    TColor color_;
    bool parentBackground_;
    TBevelCut bevelOuter_;
    TBevelCut bevelInner_;
    int bevelWidth_;

    TSize captionLaidOutFor_ { -1, -1 };
    TFont captionFont_;
    TPoint captionPosition_;
};
