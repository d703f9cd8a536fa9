#pragma once
// A flag set for a scope: the saved value is put back on every exit, also when the scope is left by an exception.

namespace detail {

class TFlagScope {
public:
  TFlagScope(bool& Flag, bool Value) : FFlag(Flag), FSaved(Flag) { Flag = Value; }
  ~TFlagScope() { FFlag = FSaved; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

private:
  bool& FFlag;
  bool FSaved;
};

}  // namespace detail
