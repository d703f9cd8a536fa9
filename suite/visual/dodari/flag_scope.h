#pragma once
// A flag set for a scope: the saved value is put back when the scope is left, also by an exception, unless Done()
// was called first (then the flag keeps the value it has at that moment).

namespace detail {

class TFlagScope {
public:
  TFlagScope(bool& Flag, bool Value) : FFlag(Flag), FSaved(Flag) { Flag = Value; }
  ~TFlagScope() {
    if (FPending) FFlag = FSaved;
  }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;
  // The scope ran to its end: the flag keeps the value it has now.
  void Done() { FPending = false; }

private:
  bool& FFlag;
  bool FSaved;
  bool FPending = true;
};

}  // namespace detail
