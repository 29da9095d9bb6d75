#include "Win32Accessible.h"

#include "Win32Geometry.h"
#include "Win32Text.h"

#include <optional>
#include <string>
#include <vector>

namespace formkit::win32 {

namespace {

LONG RoleOf(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Image:
        return ROLE_SYSTEM_GRAPHIC;
    case AccessibleRole::Panel:
        return ROLE_SYSTEM_PANE;
    }
    return ROLE_SYSTEM_CLIENT;
}

// What a control shows is what a user knows it by; a picture shows no text, so it goes by its
// component's name.
const std::string& NameOf(const AccessibleObject& object)
{
    return object.text.empty() ? object.name : object.text;
}

std::wstring WindowText(HWND window)
{
    std::wstring text(size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

// The control's own window, where it has one. The form keeps each windowed control's window
// titled with the control's text and exactly where the control is, which tells it from the rest.
HWND WindowOf(HWND form, const AccessibleObject& object)
{
    const std::wstring text = Widen(object.text);
    for (HWND child = GetWindow(form, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT bounds {};
        GetWindowRect(child, &bounds);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&bounds), 2);
        if (FromRECT(bounds) == object.bounds && WindowText(child) == text)
            return child;
    }
    return nullptr;
}

void SetChildId(VARIANT* variant, LONG id)
{
    variant->vt = VT_I4;
    variant->lVal = id;
}

} // namespace

struct Win32FormAccessible::Lookup {
    std::vector<AccessibleObject> objects;
    // The control named, or none for the client area itself.
    std::optional<size_t> index;

    const AccessibleObject& Object() const { return objects[*index]; }
};

Win32FormAccessible::Win32FormAccessible(
    HWND form, WindowEvents& events, const Win32AccessibilityLibrary& library)
    : library_(library)
    , form_(form)
    , events_(&events)
{
}

void Win32FormAccessible::Disconnect()
{
    events_ = nullptr;
}

HRESULT Win32FormAccessible::Find(const VARIANT& child, Lookup& found) const
{
    if (!events_ || !IsWindow(form_))
        return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    found.objects = events_->AccessibleObjects();
    if (child.lVal == CHILDID_SELF)
        return S_OK;
    if (child.lVal < 1 || size_t(child.lVal) > found.objects.size())
        return E_INVALIDARG;
    found.index = size_t(child.lVal - 1);
    return S_OK;
}

HRESULT Win32FormAccessible::ChildVariant(const Lookup& found, LONG number, VARIANT* result) const
{
    if (const HWND window = WindowOf(form_, found.objects[size_t(number - 1)])) {
        result->vt = VT_DISPATCH;
        return library_.accessibleObjectFromWindow(window, DWORD(OBJID_WINDOW), IID_IDispatch,
            reinterpret_cast<void**>(&result->pdispVal));
    }
    SetChildId(result, number);
    return S_OK;
}

TPoint Win32FormAccessible::ClientOrigin() const
{
    POINT origin {};
    ClientToScreen(form_, &origin);
    return { int(origin.x), int(origin.y) };
}

HRESULT Win32FormAccessible::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG Win32FormAccessible::AddRef()
{
    return ULONG(InterlockedIncrement(&references_));
}

ULONG Win32FormAccessible::Release()
{
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return ULONG(left);
}

// Clients call IAccessible's methods directly; late binding through IDispatch is not offered.
HRESULT Win32FormAccessible::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    return S_OK;
}

HRESULT Win32FormAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT Win32FormAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT Win32FormAccessible::Invoke(
    DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT Win32FormAccessible::get_accParent(IDispatch** parent)
{
    *parent = nullptr;
    if (!events_ || !IsWindow(form_))
        return CO_E_OBJNOTCONNECTED;
    return library_.accessibleObjectFromWindow(
        form_, DWORD(OBJID_WINDOW), IID_IDispatch, reinterpret_cast<void**>(parent));
}

HRESULT Win32FormAccessible::get_accChildCount(LONG* count)
{
    *count = 0;
    Lookup found;
    VARIANT self {};
    SetChildId(&self, CHILDID_SELF);
    if (const HRESULT result = Find(self, found); FAILED(result))
        return result;
    *count = LONG(found.objects.size());
    return S_OK;
}

HRESULT Win32FormAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    *object = nullptr;
    Lookup found;
    if (const HRESULT result = Find(child, found); FAILED(result))
        return result;
    if (!found.index)
        return E_INVALIDARG;
    VARIANT variant {};
    if (const HRESULT result = ChildVariant(found, child.lVal, &variant); FAILED(result))
        return result;
    if (variant.vt != VT_DISPATCH)
        return S_FALSE;
    *object = variant.pdispVal;
    return S_OK;
}

HRESULT Win32FormAccessible::get_accName(VARIANT child, BSTR* name)
{
    *name = nullptr;
    Lookup found;
    if (const HRESULT result = Find(child, found); FAILED(result))
        return result;
    const std::wstring text = found.index ? Widen(NameOf(found.Object())) : WindowText(form_);
    *name = library_.sysAllocStringLen(text.data(), UINT(text.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT Win32FormAccessible::get_accValue(VARIANT, BSTR* value)
{
    *value = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32FormAccessible::get_accDescription(VARIANT, BSTR* description)
{
    *description = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32FormAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    role->vt = VT_EMPTY;
    Lookup found;
    if (const HRESULT result = Find(child, found); FAILED(result))
        return result;
    SetChildId(role, found.index ? RoleOf(found.Object().role) : ROLE_SYSTEM_CLIENT);
    return S_OK;
}

HRESULT Win32FormAccessible::get_accState(VARIANT child, VARIANT* state)
{
    state->vt = VT_EMPTY;
    Lookup found;
    if (const HRESULT result = Find(child, found); FAILED(result))
        return result;
    LONG flags = 0;
    if (!IsWindowVisible(form_))
        flags |= STATE_SYSTEM_INVISIBLE;
    // The controls take no focus; the form's window does.
    if (!found.index) {
        flags |= STATE_SYSTEM_FOCUSABLE;
        if (GetFocus() == form_)
            flags |= STATE_SYSTEM_FOCUSED;
    } else if (found.Object().role == AccessibleRole::Image) {
        flags |= STATE_SYSTEM_READONLY;
    }
    SetChildId(state, flags);
    return S_OK;
}

HRESULT Win32FormAccessible::get_accHelp(VARIANT, BSTR* help)
{
    *help = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32FormAccessible::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic)
{
    *file = nullptr;
    *topic = 0;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32FormAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut)
{
    *shortcut = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32FormAccessible::get_accFocus(VARIANT* child)
{
    child->vt = VT_EMPTY;
    if (!events_ || !IsWindow(form_))
        return CO_E_OBJNOTCONNECTED;
    if (GetFocus() != form_)
        return S_FALSE;
    SetChildId(child, CHILDID_SELF);
    return S_OK;
}

HRESULT Win32FormAccessible::get_accSelection(VARIANT* children)
{
    children->vt = VT_EMPTY;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32FormAccessible::get_accDefaultAction(VARIANT, BSTR* action)
{
    *action = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32FormAccessible::accSelect(LONG, VARIANT)
{
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32FormAccessible::accLocation(
    LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    *left = *top = *width = *height = 0;
    Lookup found;
    if (const HRESULT result = Find(child, found); FAILED(result))
        return result;
    RECT client {};
    GetClientRect(form_, &client);
    const TPoint origin = ClientOrigin();
    const TRect bounds
        = (found.index ? found.Object().bounds : FromRECT(client)).Offset(origin.X, origin.Y);
    *left = bounds.Left;
    *top = bounds.Top;
    *width = bounds.Width();
    *height = bounds.Height();
    return S_OK;
}

// Through the controls in the form's order, back to front; the way to the client area's own
// siblings is through its parent, the window.
HRESULT Win32FormAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    end->vt = VT_EMPTY;
    Lookup found;
    if (const HRESULT result = Find(start, found); FAILED(result))
        return result;
    const LONG count = LONG(found.objects.size());
    const LONG from = found.index ? LONG(*found.index) + 1 : CHILDID_SELF;
    std::optional<LONG> to;
    switch (direction) {
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD:
        if (found.index)
            return E_INVALIDARG;
        if (count > 0)
            to = direction == NAVDIR_FIRSTCHILD ? 1 : count;
        break;
    case NAVDIR_NEXT:
    case NAVDIR_PREVIOUS:
        if (!found.index)
            return DISP_E_MEMBERNOTFOUND;
        if (const LONG next = direction == NAVDIR_NEXT ? from + 1 : from - 1;
            next >= 1 && next <= count)
            to = next;
        break;
    default:
        return DISP_E_MEMBERNOTFOUND;
    }
    if (!to)
        return S_FALSE;
    return ChildVariant(found, *to, end);
}

HRESULT Win32FormAccessible::accHitTest(LONG x, LONG y, VARIANT* child)
{
    child->vt = VT_EMPTY;
    Lookup found;
    VARIANT self {};
    SetChildId(&self, CHILDID_SELF);
    if (const HRESULT result = Find(self, found); FAILED(result))
        return result;
    const TPoint origin = ClientOrigin();
    const TPoint point { int(x) - origin.X, int(y) - origin.Y };
    RECT client {};
    GetClientRect(form_, &client);
    if (!FromRECT(client).Contains(point))
        return S_FALSE;
    // The frontmost control there, as the form's own hit test finds it.
    for (size_t i = found.objects.size(); i-- > 0;)
        if (found.objects[i].bounds.Contains(point))
            return ChildVariant(found, LONG(i) + 1, child);
    SetChildId(child, CHILDID_SELF);
    return S_OK;
}

HRESULT Win32FormAccessible::accDoDefaultAction(VARIANT)
{
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Win32FormAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT Win32FormAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

LRESULT Win32FormAccessibility::Answer(HWND form, WPARAM wParam, LPARAM lParam)
{
    // The window's frame, its scroll bars and the rest are the system's standard objects.
    if (DWORD(lParam) != DWORD(OBJID_CLIENT))
        return DefWindowProcW(form, WM_GETOBJECT, wParam, lParam);
    if (!object_) {
        library_ = support_.Get();
        if (!library_)
            return DefWindowProcW(form, WM_GETOBJECT, wParam, lParam);
        object_ = new Win32FormAccessible(form, events_, *library_);
    }
    return library_->lresultFromObject(IID_IAccessible, wParam, object_);
}

void Win32FormAccessibility::Disconnect()
{
    if (!object_)
        return;
    object_->Disconnect();
    // Clients in other processes lose their hold on it, so it goes now rather than with them.
    library_->coDisconnectObject(object_, 0);
    object_->Release();
    object_ = nullptr;
}

} // namespace formkit::win32
