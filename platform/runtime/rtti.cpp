#include "platform/runtime/rtti.h"

#include <map>
#include <mutex>

namespace {

// Registrations run during static initialisation, look-ups on the GUI thread; the lock keeps the cache sound
// should a test thread ask as well.
struct TClassTable {
  std::mutex Lock;
  std::vector<std::unique_ptr<TClassInfo>> Classes;
  std::map<std::type_index, const TClassInfo*> ByType;
  // The class that describes objects of a dynamic type (its own or its most derived registered ancestor).
  std::map<std::type_index, const TClassInfo*> Resolved;
};

TClassTable& Registry() {
  static TClassTable registry;
  return registry;
}

const TClassInfo* ParentOf(const TClassTable& R, const TClassInfo& Info) {
  if (Info.ParentType == Info.Type) return nullptr;
  const auto it = R.ByType.find(Info.ParentType);
  return it == R.ByType.end() ? nullptr : it->second;
}

int Depth(const TClassTable& R, const TClassInfo* Info) {
  int depth = 0;
  for (; Info != nullptr; Info = ParentOf(R, *Info)) ++depth;
  return depth;
}

// The chain from Obj's class up to its root, most derived first; empty for an unregistered class.
std::vector<const TClassInfo*> ChainOf(const TObject* Obj) {
  std::vector<const TClassInfo*> chain;
  if (Obj == nullptr) return chain;
  TClassTable& r = Registry();
  const std::lock_guard<std::mutex> guard(r.Lock);
  const std::type_index type = typeid(*Obj);
  auto it = r.Resolved.find(type);
  if (it == r.Resolved.end()) {
    const TClassInfo* best = nullptr;
    if (const auto own = r.ByType.find(type); own != r.ByType.end()) {
      best = own->second;
    } else {
      int bestDepth = 0;
      for (const auto& info : r.Classes) {
        if (!info->IsInstance(Obj)) continue;
        const int d = Depth(r, info.get());
        if (d > bestDepth) {
          best = info.get();
          bestDepth = d;
        }
      }
    }
    it = r.Resolved.emplace(type, best).first;
  }
  for (const TClassInfo* info = it->second; info != nullptr; info = ParentOf(r, *info)) chain.push_back(info);
  return chain;
}

}  // namespace

namespace detail {

TClassInfo& AddClassInfo(std::string Name, std::type_index Type, std::type_index ParentType,
                         std::function<bool(const TObject*)> IsInstance) {
  TClassTable& r = Registry();
  const std::lock_guard<std::mutex> guard(r.Lock);
  r.Classes.push_back(std::unique_ptr<TClassInfo>(
      new TClassInfo{std::move(Name), Type, ParentType, std::move(IsInstance), {}, nullptr, nullptr}));
  r.ByType[Type] = r.Classes.back().get();
  r.Resolved.clear();
  return *r.Classes.back();
}

}  // namespace detail

std::vector<const TPropInfo*> GetPropList(const TObject* Obj) {
  const std::vector<const TClassInfo*> chain = ChainOf(Obj);
  std::vector<const TPropInfo*> props;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const TPropInfo& p : (*it)->Props) props.push_back(&p);
  return props;
}

const TPropInfo* GetPropInfo(const TObject* Obj, std::string_view Name) {
  for (const TPropInfo* p : GetPropList(Obj))
    if (p->Name == Name) return p;
  return nullptr;
}

std::string GetStrProp(TObject* Obj, const TPropInfo& Prop) {
  return Prop.Kind == tkString ? Prop.GetString(Obj) : std::string();
}

void SetStrProp(TObject* Obj, const TPropInfo& Prop, const std::string& Value) {
  if (Prop.Kind == tkString) Prop.SetString(Obj, Value);
}

TObject* GetObjectProp(TObject* Obj, const TPropInfo& Prop) {
  return Prop.Kind == tkClass ? Prop.GetObject(Obj) : nullptr;
}

bool InheritsFromClass(const TObject* Obj, std::string_view ClassName) {
  for (const TClassInfo* info : ChainOf(Obj))
    if (info->Name == ClassName) return true;
  return false;
}

const TCollectionAccess* CollectionAccess(const TObject* Obj) {
  for (const TClassInfo* info : ChainOf(Obj))
    if (info->Collection) return info->Collection.get();
  return nullptr;
}

const TStringListAccess* StringListAccess(const TObject* Obj) {
  for (const TClassInfo* info : ChainOf(Obj))
    if (info->StringList) return info->StringList.get();
  return nullptr;
}
