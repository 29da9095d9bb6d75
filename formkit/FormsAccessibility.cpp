/*
 * Builds a fresh list of the forms that have a window at each call, in the order Screen keeps
 * them.
 */
#include "FormsAccessibility.h"

#include "Form.h"
#include "Screen.h"

std::vector<formkit::AccessibleWindow> FormsAccessibility::Windows()
{
    std::vector<formkit::AccessibleWindow> windows;
    for (const TForm* form : Screen->Forms()) {
        if (!form->Handle())
            continue;
        // The client area's top-left corner, in screen pixels.
        const TPoint origin = form->ClientToScreen({});
        windows.push_back({ form->Name(), form->Caption(),
            Bounds(origin.X, origin.Y, form->ClientWidth(), form->ClientHeight()), form->Active(),
            form->AccessibleControls() });
    }
    return windows;
}
