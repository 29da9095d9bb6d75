// Form1 as an FLTK 1.3 programmer would write it, for the bench to set beside ours: the window,
// the picture stretched over Image1's bounds, and Panel1 with its caption, which a left-button
// drag moves. Sizes and colours are those of forms/Unit1Layout.h; everything else is FLTK's
// default.
#include <FL/Fl.H>
#include <FL/Fl_BMP_Image.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <memory>

namespace {

constexpr int clientWidth = 334;
constexpr int clientHeight = 219;

// The panel draws itself: FLTK's own boxes have two-pixel bevels in its grey ramp, and the
// bench finds the panel by a one-pixel bevel round the panel's colour.
class Panel : public Fl_Box {
public:
    Panel()
        : Fl_Box(135, 87, 98, 90, "Panel1")
    {
    }

protected:
    void draw() override
    {
        fl_color(0xC0, 0xE2, 0xCA);
        fl_rectf(x(), y(), w(), h());
        fl_color(0xFF, 0xFF, 0xFF);
        fl_xyline(x(), y(), x() + w() - 1);
        fl_yxline(x(), y(), y() + h() - 1);
        fl_color(0xA0, 0xA0, 0xA0);
        fl_xyline(x(), y() + h() - 1, x() + w() - 1);
        fl_yxline(x() + w() - 1, y(), y() + h() - 1);
        draw_label();
    }

    // Root coordinates, since the panel moves under the pointer and its own would follow it.
    int handle(int event) override
    {
        switch (event) {
        case FL_PUSH:
            if (Fl::event_button() != FL_LEFT_MOUSE)
                return 0;
            pressX_ = Fl::event_x_root();
            pressY_ = Fl::event_y_root();
            startX_ = x();
            startY_ = y();
            return 1;
        case FL_DRAG:
            position(
                startX_ + Fl::event_x_root() - pressX_, startY_ + Fl::event_y_root() - pressY_);
            window()->redraw();
            return 1;
        case FL_RELEASE:
            return 1;
        default:
            return Fl_Box::handle(event);
        }
    }

private:
    int pressX_ = 0;
    int pressY_ = 0;
    int startX_ = 0;
    int startY_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    Fl_Double_Window window(clientWidth, clientHeight, "Form1");
    window.color(fl_rgb_color(0xF0, 0xF0, 0xF0));
    Fl_Box image(31, 17, 98, 96);
    std::unique_ptr<Fl_Image> stretched;
    if (argc > 1) {
        Fl_BMP_Image picture(argv[1]);
        if (picture.w() > 0) {
            stretched.reset(picture.copy(image.w(), image.h()));
            image.image(stretched.get());
        }
    }
    Panel panel;
    window.end();
    window.show();
    return Fl::run();
}
