#pragma once

#include "Bitmap.h"
#include "Control.h"

struct TImageLayout {
    const char* Name = "";
    TRect Bounds;
    // A picture built into the program, by resource name.
    const char* Picture = "";
    // Scale the picture to fill the whole control, width and height independently.
    bool Stretch = false;
};

class TImage : public TGraphicControl {
public:
    TImage(TComponent* owner, const TImageLayout& layout);

    const TBitmap& Picture() const { return picture_; }
    bool Stretch() const { return stretch_; }

    bool IsOpaque() const override
    {
        return stretch_ && picture_.Width() > 0 && picture_.Height() > 0;
    }
    void Paint(TCanvas& canvas) override;
    formkit::AccessibleRole Role() const override { return formkit::AccessibleRole::Image; }

private:
    TBitmap picture_;
    bool stretch_;
};
