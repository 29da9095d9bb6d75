#include "Application.h"

#include "Form.h"
#include "FormsAccessibility.h"
#include "Resources.h"
#include "Screen.h"

TApplication::TApplication()
    : TComponent(nullptr)
    , accessibleForms_(std::make_unique<FormsAccessibility>())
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
    accessibility_ = formkit::OpenAccessibilityService(*accessibleForms_, *backend_);
    backend_->Run();
    accessibility_.reset();
}

void TApplication::AccessibleFormsChanged()
{
    if (accessibility_)
        accessibility_->FormsChanged();
}

void TApplication::Terminate()
{
    backend_->Quit();
}

std::span<const uint32_t> TApplication::Icon() const
{
    // Built in on a page boundary, so the bytes are words in place.
    const std::span<const uint8_t> bytes = formkit::BuiltInResource("MAINICON_IMAGES");
    return { reinterpret_cast<const uint32_t*>(bytes.data()), bytes.size() / 4 };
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
