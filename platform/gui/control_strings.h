#pragma once
// The list of texts of a list control or a memo (0-based). Every change fires OnChange, which the control
// uses to update its window.

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"

class TControlStrings : public TPersistent {
public:
  Integer Count() const noexcept { return static_cast<Integer>(FItems.size()); }
  // Outside 0..Count-1 reading gives the empty text and writing is ignored.
  std::string Strings(Integer Index) const;
  void SetStrings(Integer Index, const std::string& Value);
  Integer Add(const std::string& S);
  void Insert(Integer Index, const std::string& S);
  void Delete(Integer Index);
  void Clear();
  // 0-based index of the first entry equal to S, -1 when there is none.
  Integer IndexOf(const std::string& S) const;
  // The entries joined by line feeds; setting it splits at CR LF, LF or CR.
  std::string Text() const;
  void SetText(const std::string& Value);

  std::function<void()> OnChange;

private:
  void Changed() {
    if (OnChange) OnChange();
  }
  std::vector<std::string> FItems;
};
