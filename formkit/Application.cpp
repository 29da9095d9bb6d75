#include "Application.h"

#include "Form.h"
#include "Resources.h"
#include "Screen.h"

TApplication::TApplication()
    : TComponent(nullptr)
{
}

TApplication::~TApplication()
{
    // The forms close their windows, so they go while the window system is still here.
    DestroyComponents();
}

void TApplication::Initialize()
{
    backend_ = formkit::CreateBackend();
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    backend_->Run();
}

void TApplication::Terminate()
{
    backend_->Quit();
}

std::span<const uint8_t> TApplication::Icon() const
{
    return formkit::BuiltInResource("MAINICON");
}

void TApplication::AddForm(TForm* form)
{
    if (!mainForm_)
        mainForm_ = form;
}

// Both live in this one file so the screen, which every form deregisters from, outlives the
// application, which destroys the forms.
namespace {
TScreen screen;
TApplication application;
} // namespace

TScreen* Screen = &screen;
TApplication* Application = &application;
