#pragma once

#include "Backend.h"

#include <vector>

class TForm;

// Pointer shapes. crDefault lets each control show its own; any other value overrides the shape
// everywhere in the program until it is set again.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;

// The program's view of the screen: the application-wide pointer shape, the pointer's
// confinement and the open forms.
class TScreen {
public:
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // Holds the pointer inside screenRect (right and bottom exclusive) through the form whose
    // control holds the mouse capture, or else the first form; nullptr frees it.
    void ConfinePointer(const TRect* screenRect);

    // The shape the windows show for Cursor(); every control here shows the arrow of its own.
    formkit::PointerShape PointerShape() const;

    // In the order they were made.
    const std::vector<TForm*>& Forms() const { return forms_; }
    void AddForm(TForm* form);
    void RemoveForm(TForm* form);

private:
    TCursor cursor_ = crDefault;
    std::vector<TForm*> forms_;
    TForm* pointerHolder_ = nullptr;
};

extern TScreen* Screen;
