#pragma once
// The suite's exception family. EKRDError is never raised itself: it lets a caller catch every error of the
// suite. Each unit raises its own subclass; EKRDSLineError stands apart, directly below Exception.

#include <string>
#include <string_view>

#include "platform/runtime/classes.h"
#include "platform/runtime/exceptions.h"

#define KRD_DECLARE_ERROR(Name, Parent) \
  class Name : public Parent {          \
  public:                               \
    using Parent::Parent;               \
  };

KRD_DECLARE_ERROR(EKRDError, Exception)
KRD_DECLARE_ERROR(EKRDDStructError, EKRDError)
KRD_DECLARE_ERROR(EKRDVectorError, EKRDError)
KRD_DECLARE_ERROR(EKRDMatrixError, EKRDError)
KRD_DECLARE_ERROR(EKRDColArrayError, EKRDError)
KRD_DECLARE_ERROR(EKRDMath2Error, EKRDError)
KRD_DECLARE_ERROR(EKRDRLDataError, EKRDError)
KRD_DECLARE_ERROR(EKRDJcampError, EKRDError)
KRD_DECLARE_ERROR(EKRDDOdariError, EKRDError)
KRD_DECLARE_ERROR(EKRDProgBar, EKRDError)
KRD_DECLARE_ERROR(EKRDNumIO2Error, EKRDError)
KRD_DECLARE_ERROR(EKRDSLineError, Exception)

#undef KRD_DECLARE_ERROR

namespace detail {
// The message of an error a component raises about itself: Component "<Name>": <reason>.
std::string ComponentMessage(std::string_view ComponentName, std::string_view Reason);
inline std::string ComponentMessage(const TComponent* Component, std::string_view Reason) {
  return ComponentMessage(Component != nullptr ? std::string_view(Component->Name()) : std::string_view(), Reason);
}

// Raises E with the component message.
template <class E>
[[noreturn]] void RaiseComponentError(const TComponent* Component, std::string_view Reason) {
  throw E(ComponentMessage(Component, Reason));
}
}  // namespace detail
