// What the form tells assistive technology: each control back to front, as the form stacks
// them, with its role, its name, its text and where it is now.
#include "HeadlessForm1.h"
#include "formkit/FormsAccessibility.h"

#include <vector>

namespace {

using formkit::AccessibleObject;
using formkit::AccessibleRole;

struct Expected {
    AccessibleRole role;
    const char* name;
    const char* text;
    TRect bounds;
};

void ExpectObjects(const std::vector<AccessibleObject>& objects, const std::vector<Expected>& want)
{
    ASSERT_EQ(objects.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(objects[i].role, want[i].role);
        EXPECT_EQ(objects[i].name, want[i].name);
        EXPECT_EQ(objects[i].text, want[i].text);
        EXPECT_EQ(objects[i].bounds, want[i].bounds);
    }
}

TEST_F(HeadlessForm1, ShowsThePictureAndThePanelBackToFront)
{
    ExpectObjects(window->AccessibleObjects(),
        {
            { AccessibleRole::Image, "Image1", "", Bounds(31, 17, 98, 96) },
            { AccessibleRole::Panel, "Panel1", "Panel1", Bounds(135, 87, 98, 90) },
        });
}

TEST_F(HeadlessForm1, EachControlIsShownWhereItsLastSetBoundsPutIt)
{
    form->Image1->SetBounds(5, 6, 70, 80);
    form->Panel1->SetBounds(200, 120, 60, 40);
    ExpectObjects(window->AccessibleObjects(),
        {
            { AccessibleRole::Image, "Image1", "", Bounds(5, 6, 70, 80) },
            { AccessibleRole::Panel, "Panel1", "Panel1", Bounds(200, 120, 60, 40) },
        });
}

// A screen reader follows which window a person is in by the window's active state.
TEST_F(HeadlessForm1, TheFormIsActiveWhileTheWindowSystemSaysSo)
{
    FormsAccessibility forms;
    ASSERT_EQ(forms.Windows().size(), 1u);
    EXPECT_FALSE(forms.Windows()[0].active);
    window->Activate(true);
    EXPECT_TRUE(form->Active());
    EXPECT_TRUE(forms.Windows()[0].active);
    window->Activate(false);
    EXPECT_FALSE(form->Active());
    EXPECT_FALSE(forms.Windows()[0].active);
}

} // namespace
