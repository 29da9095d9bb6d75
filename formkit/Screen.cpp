/*
 * Keeps one cursor for the whole program and pushes the pointer shape it maps to into the native
 * window of each registered form. Forms are kept as plain pointers, so each must be removed before
 * it is destroyed.
 */
#include "Screen.h"

#include "Form.h"

#include <algorithm>

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor == cursor_)
        return;
    cursor_ = cursor;
    const formkit::PointerShape shape = PointerShape();
    // A form without a native window is passed over, and AddForm sends no shape either.
    for (TForm* form : forms_)
        if (formkit::NativeWindow* window = form->Handle())
            window->SetPointerShape(shape);
}

formkit::PointerShape TScreen::PointerShape() const
{
    using formkit::PointerShape;
    switch (cursor_) {
    case crSizeNESW:
        return PointerShape::SizeNESW;
    case crSizeNS:
        return PointerShape::SizeNS;
    case crSizeNWSE:
        return PointerShape::SizeNWSE;
    case crSizeWE:
        return PointerShape::SizeWE;
    default:
        return PointerShape::Arrow;
    }
}

void TScreen::AddForm(TForm* form)
{
    forms_.push_back(form);
}

void TScreen::RemoveForm(TForm* form)
{
    std::erase(forms_, form);
}
