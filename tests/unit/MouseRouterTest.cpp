#include "formkit/Application.h"
#include "formkit/Control.h"
#include "formkit/Form.h"
#include "formkit/Screen.h"
#include "formkit/headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using formkit::headless::HeadlessBackend;
using formkit::headless::HeadlessWindow;

template <class Kind> class Probe : public Kind {
public:
    Probe(TComponent* owner, const char* name, TRect bounds)
        : Kind(owner)
    {
        this->SetName(name);
        this->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    }
    void Paint(TCanvas&) override { }
    // Nothing here asks what the probes are; any role will do.
    formkit::AccessibleRole Role() const override { return formkit::AccessibleRole::Panel; }
};

const char* ButtonName(TMouseButton button)
{
    return button == mbLeft ? "left" : button == mbRight ? "right" : "middle";
}

// A form whose two overlapping controls write down every mouse event they get. The windowed one
// is put on the form first, so it is in front only because of its kind.
class RecordingForm : public TForm {
public:
    RecordingForm()
        : TForm(nullptr, { .ClientWidth = 200, .ClientHeight = 100 })
        , windowed(new Probe<TWinControl>(this, "W", Bounds(40, 0, 50, 50)))
        , graphic(new Probe<TGraphicControl>(this, "G", Bounds(0, 0, 50, 50)))
    {
        for (TControl* control : { windowed, graphic }) {
            control->SetParent(this);
            control->OnMouseDown = TMouseEvent(this, &RecordingForm::Down);
            control->OnMouseMove = TMouseMoveEvent(this, &RecordingForm::Move);
            control->OnMouseUp = TMouseEvent(this, &RecordingForm::Up);
            control->OnMouseLeave = TNotifyEvent(this, &RecordingForm::Leave);
        }
    }

    TControl* windowed;
    TControl* graphic;
    std::vector<std::string> log;
    // Each move widens the control it reaches to just past the pointer, as a drag of the right
    // edge would.
    bool widenToPointer = false;

private:
    static std::string Name(TObject* sender) { return static_cast<TControl*>(sender)->Name(); }
    static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    void Down(TObject* sender, TMouseButton button, TShiftState, int x, int y)
    {
        log.push_back(Name(sender) + " down " + ButtonName(button) + " " + At(x, y));
    }
    void Move(TObject* sender, TShiftState, int x, int y)
    {
        log.push_back(Name(sender) + " move " + At(x, y));
        if (widenToPointer)
            static_cast<TControl*>(sender)->SetWidth(x + 1);
    }
    void Up(TObject* sender, TMouseButton button, TShiftState, int x, int y)
    {
        log.push_back(Name(sender) + " up " + ButtonName(button) + " " + At(x, y));
    }
    void Leave(TObject* sender) { log.push_back(Name(sender) + " leave"); }
};

class MouseRouting : public testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        form = std::make_unique<RecordingForm>();
        form->Show();
        window = static_cast<HeadlessBackend&>(Application->Backend()).window;
    }

    std::vector<std::string> Take() { return std::exchange(form->log, {}); }

    std::unique_ptr<RecordingForm> form;
    HeadlessWindow* window = nullptr;
};

TEST_F(MouseRouting, WindowedControlWinsWhereTheyOverlapWhateverMovedLast)
{
    form->graphic->SetLeft(1); // moved last, still behind
    struct {
        TPoint point;
        const char* hit;
    } const cases[] = {
        { { 10, 10 }, "G" }, { { 40, 10 }, "W" }, // first column of the overlap
        { { 50, 10 }, "W" }, // graphic's right edge is exclusive: 1 + 50 = 51 is past it
        { { 89, 49 }, "W" }, { { 90, 10 }, "" }, // right edge of W is exclusive
        { { 10, 50 }, "" }, // bottom edge is exclusive
        { { 199, 99 }, "" }, { { 200, 10 }, "" }, // outside the client area
    };
    for (const auto& c : cases) {
        const TControl* hit = form->ControlAt(c.point);
        EXPECT_EQ(hit ? hit->Name() : "", c.hit) << c.point.X << "," << c.point.Y;
    }
}

TEST_F(MouseRouting, LeftPressCapturesUntilLeftReleaseWhateverOtherButtonsDo)
{
    window->MoveTo({ 10, 10 });
    window->Press(mbLeft);
    window->MoveTo({ 60, 10 });
    window->MoveTo({ 150, 80 });
    window->Press(mbRight);
    window->Release(mbRight);
    window->MoveTo({ 60, 20 });
    window->Release(mbLeft);
    window->MoveTo({ 61, 20 });
    EXPECT_EQ(Take(),
        (std::vector<std::string> {
            "G move 10,10", "G down left 10,10",
            "G move 60,10", // captured: outside G, relative to G
            "G leave", // after the move, and W never hears of a pointer G holds
            "G move 150,80", "G down right 150,80",
            "G up right 150,80", // the right release does not end the capture
            "G move 60,20", "G up left 60,20",
            "W move 21,20", // free again: the control under the pointer
        }));
}

TEST_F(MouseRouting, OtherButtonsGoToTheControlUnderThePointerWithoutCapture)
{
    window->MoveTo({ 10, 10 });
    window->Press(mbRight);
    window->MoveTo({ 60, 10 });
    window->Release(mbRight);
    window->Press(mbMiddle);
    window->MoveTo({ 150, 10 });
    window->Release(mbMiddle);
    EXPECT_EQ(Take(),
        (std::vector<std::string> {
            "G move 10,10",
            "G down right 10,10",
            "G leave",
            "W move 20,10",
            "W up right 20,10",
            "W down middle 20,10",
            "W leave",
        }));
}

TEST_F(MouseRouting, CapturedControlLeavesByItsBoundsAfterTheMoveOncePerLeaving)
{
    window->MoveTo({ 10, 10 });
    window->Press(mbLeft);
    form->widenToPointer = true;
    window->MoveTo({ 60, 10 }); // past G's right edge at 50, which the move takes to 61
    window->MoveTo({ 80, 20 });
    form->widenToPointer = false;
    window->MoveTo({ 10, 60 }); // below G: a leave
    window->MoveTo({ 10, 70 }); // still off it: no second leave
    window->MoveTo({ 10, 40 }); // back on G, and off again: a second leave
    window->MoveTo({ 10, 60 });
    window->Release(mbLeft);
    EXPECT_EQ(Take(),
        (std::vector<std::string> { "G move 10,10", "G down left 10,10", "G move 60,10",
            "G move 80,20", "G move 10,60", "G leave", "G move 10,70", "G move 10,40",
            "G move 10,60", "G leave", "G up left 10,60" }));
}

TEST_F(MouseRouting, ReleaseOffTheCapturedControlOntoAnotherHoversThere)
{
    window->MoveTo({ 10, 10 });
    window->Press(mbLeft);
    window->MoveTo({ 45, 10 }); // on both: G holds the capture, W is in front
    window->Release(mbLeft);
    window->MoveTo({ 46, 10 });
    EXPECT_EQ(Take(),
        (std::vector<std::string> { "G move 10,10", "G down left 10,10", "G move 45,10",
            "G up left 45,10", "G leave", "W move 6,10" }));
}

TEST_F(MouseRouting, LeavingTheWindowLeavesTheHoveredControlOnce)
{
    window->MoveTo({ 60, 10 });
    window->Leave();
    window->Leave();
    EXPECT_EQ(Take(), (std::vector<std::string> { "W move 20,10", "W leave" }));
}

TEST_F(MouseRouting, LostCaptureEndsItAsALeftReleaseWhereThePointerWas)
{
    window->MoveTo({ 10, 10 });
    window->Press(mbLeft);
    window->MoveTo({ 20, 30 });
    window->LoseCapture();
    window->MoveTo({ 60, 10 });
    EXPECT_EQ(Take(),
        (std::vector<std::string> { "G move 10,10", "G down left 10,10", "G move 20,30",
            "G up left 20,30", "G leave", "W move 20,10" }));
}

TEST_F(MouseRouting, MoveWithoutTheLeftButtonWhileCapturedEndsTheCaptureFirst)
{
    window->MoveTo({ 10, 10 });
    window->Press(mbLeft);
    window->ReleaseUnseen(mbLeft);
    form->log.clear();
    window->MoveTo({ 60, 10 });
    EXPECT_EQ(Take(), (std::vector<std::string> { "G up left 60,10", "G leave", "W move 20,10" }));
}

TEST_F(MouseRouting, ADestroyedControlHearsNothingMore)
{
    window->MoveTo({ 60, 10 });
    window->Press(mbLeft);
    delete form->windowed;
    form->log.clear();
    window->MoveTo({ 10, 10 });
    window->Release(mbLeft);
    EXPECT_EQ(Take(), (std::vector<std::string> { "G move 10,10", "G up left 10,10" }));
}

// The window system here lets the pointer go anywhere; the hold alone keeps the controls from
// hearing of it outside, every kind of event alike, and only from the hold to its end.
TEST_F(MouseRouting, HeldPositionsOutsideAreTakenAsTheNearestPointInside)
{
    static_cast<HeadlessBackend&>(Application->Backend()).holdsPointer = false;
    window->MoveTo({ 10, 10 });
    window->Press(mbLeft);
    const TRect hold = Bounds(5, 5, 100, 50);
    form->ConfinePointer(&hold);
    window->MoveTo({ 500, -20 });
    window->Press(mbRight);
    window->Release(mbRight);
    window->MoveTo({ 30, 30 });
    window->MoveTo({ -7, 300 });
    window->Release(mbLeft); // delivered, for all it happened outside
    form->ConfinePointer(nullptr);
    window->MoveTo({ 10, 10 });
    window->Press(mbLeft);
    window->MoveTo({ -7, 300 });
    window->Release(mbLeft);
    EXPECT_EQ(Take(),
        (std::vector<std::string> { "G move 10,10", "G down left 10,10", "G move 104,5", "G leave",
            "G down right 104,5", "G up right 104,5", "G move 30,30", "G move 5,54", "G leave",
            "G up left 5,54",
            // No hold: as the window system reports it.
            "G move 10,10", "G down left 10,10", "G move -7,300", "G leave", "G up left -7,300" }));
}

} // namespace
