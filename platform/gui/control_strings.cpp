#include "platform/gui/control_strings.h"

#include "platform/runtime/rtti.h"

namespace {
const bool controlStringsClassesRegistered = RegisterClass<TControlStrings, TPersistent>("TStrings")
                            .StringList(&TControlStrings::Count, &TControlStrings::Strings,
                                        &TControlStrings::SetStrings)
                            .Registered();
}  // namespace

std::string TControlStrings::Strings(Integer Index) const {
  return Index >= 0 && Index < Count() ? FItems[static_cast<std::size_t>(Index)] : std::string();
}

void TControlStrings::SetStrings(Integer Index, const std::string& Value) {
  if (Index < 0 || Index >= Count()) return;
  FItems[static_cast<std::size_t>(Index)] = Value;
  Changed();
}

Integer TControlStrings::Add(const std::string& S) {
  FItems.push_back(S);
  Changed();
  return Count() - 1;
}

void TControlStrings::Insert(Integer Index, const std::string& S) {
  if (Index < 0 || Index > Count()) return;
  FItems.insert(FItems.begin() + Index, S);
  Changed();
}

void TControlStrings::Delete(Integer Index) {
  if (Index < 0 || Index >= Count()) return;
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TControlStrings::Clear() {
  FItems.clear();
  Changed();
}

Integer TControlStrings::IndexOf(const std::string& S) const {
  for (Integer i = 0; i < Count(); ++i)
    if (FItems[static_cast<std::size_t>(i)] == S) return i;
  return -1;
}

std::string TControlStrings::Text() const {
  std::string s;
  for (const std::string& item : FItems) s += item + '\n';
  return s;
}

void TControlStrings::SetText(const std::string& Value) {
  FItems.clear();
  std::string line;
  for (std::size_t i = 0; i < Value.size(); ++i) {
    const char c = Value[i];
    if (c == '\r' || c == '\n') {
      FItems.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < Value.size() && Value[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) FItems.push_back(line);
  Changed();
}
