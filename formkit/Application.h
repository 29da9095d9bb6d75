#pragma once

#include "AccessibilityService.h"
#include "Backend.h"
#include "Component.h"

#include <memory>
#include <new>
#include <span>

class TForm;

// The running program: its connection to the window system, its forms and its message loop.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    // Connects to the window system; a program that cannot (no display) ends here with a message.
    void Initialize();

    // Whether the main window itself, rather than a hidden window of the application's, owns the
    // taskbar button. Where every top-level window has a taskbar entry of its own it changes
    // nothing.
    bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetMainFormOnTaskBar(bool onTaskBar) { mainFormOnTaskBar_ = onTaskBar; }

    // Creates a form owned by the application. The reference points at it before its
    // constructor runs, so the form's own code can use it already. The first form becomes the
    // main form.
    template <class TFormClass> void CreateForm(TFormClass*& reference);

    // Shows the main form and dispatches input and painting until it closes.
    void Run();
    void Terminate();

    TForm* MainForm() const { return mainForm_; }
    // The program's icon as its images (WindowSettings says how they are laid out), built in as
    // "MAINICON_IMAGES"; empty where the window system takes the icon from elsewhere.
    std::span<const uint32_t> Icon() const;
    formkit::Backend& Backend() const { return *backend_; }
    // A form painted a frame or became active or inactive: a screen reader listening hears
    // what changed.
    void AccessibleFormsChanged();

private:
    void AddForm(TForm* form);

    std::unique_ptr<formkit::Backend> backend_;
    std::unique_ptr<formkit::AccessibleApplication> accessibleForms_;
    // Open while Run dispatches, where a screen reader's service beside the window system
    // serves the forms.
    std::unique_ptr<formkit::AccessibilityService> accessibility_;
    TForm* mainForm_ = nullptr;
    bool mainFormOnTaskBar_ = false;
};

extern TApplication* Application;

template <class TFormClass> void TApplication::CreateForm(TFormClass*& reference)
{
    void* storage = ::operator new(sizeof(TFormClass));
    reference = static_cast<TFormClass*>(storage);
    try {
        new (storage) TFormClass(this);
    } catch (...) {
        reference = nullptr;
        ::operator delete(storage);
        throw;
    }
    reference->AfterConstruction();
    AddForm(reference);
}
