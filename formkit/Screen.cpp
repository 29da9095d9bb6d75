/*
 * Keeps one pointer shape for the forms' windows and picks the one form that holds the pointer.
 * Forms are listed by raw pointer and not owned, so each must be removed before it is destroyed.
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
    for (TForm* form : forms_)
        if (formkit::NativeWindow* window = form->Handle())
            window->SetPointerShape(shape);
}

void TScreen::ConfinePointer(const TRect* screenRect)
{
    TForm* holder = nullptr;
    if (screenRect) {
        // A form with a drag on comes first, then the front of the list; with no forms, there is
        // no holder.
        const auto capturing = std::ranges::find_if(
            forms_, [](const TForm* form) { return form->HasMouseCapture(); });
        holder = capturing != forms_.end() ? *capturing : forms_.empty() ? nullptr : forms_.front();
    }
    if (pointerHolder_ && pointerHolder_ != holder)
        pointerHolder_->ConfinePointer(nullptr);
    pointerHolder_ = holder;
    if (!holder)
        return;
    // A window is held by its own client coordinates, which every window system can hold it in
    // without finding out which of its windows a screen rectangle belongs to.
    const TPoint origin = holder->ClientToScreen({});
    // With the client origin at (100, 50), a screen Left of 300 becomes 200.
    const TRect clientRect = screenRect->Offset(-origin.X, -origin.Y);
    holder->ConfinePointer(&clientRect);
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
    // Otherwise the next ConfinePointer could call into a form that is gone.
    if (pointerHolder_ == form)
        pointerHolder_ = nullptr;
}
