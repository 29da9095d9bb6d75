#pragma once

#include "Component.h"
#include "Mouse.h"

// An event handler: a method bound to the object it runs on, so a layout can wire one handler
// to the events of several controls.
template <class... Args> class TEvent {
public:
    TEvent() = default;
    template <class T>
    TEvent(T* object, void (T::*method)(Args...))
        : object_(object)
        , method_(static_cast<Method>(method))
    {
    }

    explicit operator bool() const { return object_ != nullptr; }
    void operator()(Args... args) const { (object_->*method_)(args...); }

private:
    using Method = void (TObject::*)(Args...);

    TObject* object_ = nullptr;
    Method method_ = nullptr;
};

using TNotifyEvent = TEvent<TObject*>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int, int>;
