#pragma once

#include "Win32AccessibilitySupport.h"

namespace formkit::win32 {

// The form's client area as Windows' accessibility sees it (MSAA, and UI Automation through its
// MSAA proxy): the form's controls are its children, back to front. A control drawn on the form
// is a simple element of this object's; one with a window of its own is that window's standard
// object. Every answer is asked of the form afresh, so none is stale; once the window is gone,
// each question is answered as by an object no longer there.
class Win32FormAccessible final : public IAccessible {
public:
    Win32FormAccessible(HWND form, WindowEvents& events, const Win32AccessibilityLibrary& library);
    Win32FormAccessible(const Win32FormAccessible&) = delete;
    Win32FormAccessible& operator=(const Win32FormAccessible&) = delete;

    // The window is going; clients may still hold this object for a while.
    void Disconnect();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(
        REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
        DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception, UINT* badArgument) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(
        LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    ~Win32FormAccessible() = default;

    // What a child id names among the form's controls as they are now.
    struct Lookup;
    HRESULT Find(const VARIANT& child, Lookup& found) const;
    // Child number (1 for the backmost control) as a variant: the control's own window's object
    // where it has one, the number itself otherwise.
    HRESULT ChildVariant(const Lookup& found, LONG number, VARIANT* result) const;
    TPoint ClientOrigin() const;

    LONG references_ = 1;
    const Win32AccessibilityLibrary& library_;
    HWND form_;
    // Cleared when the window goes.
    WindowEvents* events_;
};

// One form window's answers to WM_GETOBJECT: the same client object from the first question
// to the window's end.
class Win32FormAccessibility {
public:
    Win32FormAccessibility(Win32AccessibilitySupport& support, WindowEvents& events)
        : support_(support)
        , events_(events)
    {
    }
    ~Win32FormAccessibility() { Disconnect(); }
    Win32FormAccessibility(const Win32FormAccessibility&) = delete;
    Win32FormAccessibility& operator=(const Win32FormAccessibility&) = delete;

    LRESULT Answer(HWND form, WPARAM wParam, LPARAM lParam);
    // Lets every client holding the object know the window is gone.
    void Disconnect();

private:
    Win32AccessibilitySupport& support_;
    WindowEvents& events_;
    Win32FormAccessible* object_ = nullptr;
    // Had with the object.
    const Win32AccessibilityLibrary* library_ = nullptr;
};

} // namespace formkit::win32
