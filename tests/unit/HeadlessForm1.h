#pragma once

#include "formkit/Application.h"
#include "formkit/Screen.h"
#include "formkit/headless/HeadlessBackend.h"
#include "forms/Unit1.h"

#include <gtest/gtest.h>
#include <memory>

using formkit::headless::HeadlessBackend;
using formkit::headless::HeadlessWindow;

// Form1 open on a fresh headless window system, with the pointer at rest over the window.
class HeadlessForm1 : public testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        Screen->SetCursor(crDefault);
        backend = &static_cast<HeadlessBackend&>(Application->Backend());
        ArrangeBackend(*backend);
        form = std::make_unique<TForm1>(nullptr);
        form->AfterConstruction();
        form->Show();
        window = backend->window;
        ASSERT_NE(window, nullptr);
    }

    // Lets a test set up the screen and frame before the window opens.
    virtual void ArrangeBackend(HeadlessBackend&) { }

    TRect PanelBounds() const { return form->Panel1->BoundsRect(); }
    TRect ImageBounds() const { return form->Image1->BoundsRect(); }

    HeadlessBackend* backend = nullptr;
    std::unique_ptr<TForm1> form;
    HeadlessWindow* window = nullptr;
};
