#include "suite/foundation/krdbase/errors.h"
#include "suite/foundation/krdbase/progress.h"

double ProgressCounter = 0;
TFeedbackHookProc FeedbackHook = nullptr;
bool AbortComputation = false;

namespace detail {
std::string ComponentMessage(std::string_view ComponentName, std::string_view Reason) {
  std::string m = "Component \"";
  m += ComponentName;
  m += "\": ";
  m += Reason;
  return m;
}
}  // namespace detail
