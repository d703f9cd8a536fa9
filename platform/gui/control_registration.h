#pragma once
// The registration of a control class whose published property is its caption.

#include "platform/gui/controls.h"
#include "platform/runtime/rtti.h"

namespace detail {

// Registers T, derived from TControl, under Name with the string property "Caption".
template <class T>
bool RegisterCaptioned(const char* Name) {
  return RegisterClass<T, TControl>(Name).String("Caption", &T::Caption, &T::SetCaption).Registered();
}

}  // namespace detail
