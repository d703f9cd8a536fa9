#pragma once
// Run-time type information of the class library: the published properties of a class by name and kind, and
// what a class is as a container (a collection of items, a list of strings).
//
// Each class reports itself once, beside its definition, with a registration that names its nearest
// registered ancestor:
//
//   const bool registered = RegisterClass<TLabel, TControl>("TLabel")
//                               .String("Caption", &TLabel::Caption, &TLabel::SetCaption)
//                               .Registered();
//
// String properties are read and written through the class's real getter and setter, so a write has every
// effect of the setter. An object of a class that is not registered is described by its most derived
// registered ancestor; an object with no registered ancestor has no published properties.
//
// The properties of a class are its ancestors' first (the root's first), then its own, each in the order of
// registration.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/runtime/classes.h"
#include "platform/runtime/types.h"

enum TTypeKind : Byte { tkUnknown, tkString, tkClass };

struct TPropInfo {
  std::string Name;
  TTypeKind Kind = tkUnknown;
  std::function<std::string(TObject*)> GetString;           // tkString
  std::function<void(TObject*, const std::string&)> SetString;  // tkString
  std::function<TObject*(TObject*)> GetObject;              // tkClass; nullptr when the property holds none
};

// A collection: Count items, 0-based.
struct TCollectionAccess {
  std::function<Integer(TObject*)> Count;
  std::function<TObject*(TObject*, Integer)> Items;
};

// A list of strings: Count lines, 0-based; Put replaces one line.
struct TStringListAccess {
  std::function<Integer(TObject*)> Count;
  std::function<std::string(TObject*, Integer)> Get;
  std::function<void(TObject*, Integer, const std::string&)> Put;
};

struct TClassInfo {
  std::string Name;
  std::type_index Type;
  std::type_index ParentType;  // == Type for a root
  std::function<bool(const TObject*)> IsInstance;
  std::vector<TPropInfo> Props;
  std::unique_ptr<TCollectionAccess> Collection;
  std::unique_ptr<TStringListAccess> StringList;
};

// The published properties of Obj's class, inherited ones first; empty for nullptr.
std::vector<const TPropInfo*> GetPropList(const TObject* Obj);
// The property named Name (exact comparison), nullptr when the class has none.
const TPropInfo* GetPropInfo(const TObject* Obj, std::string_view Name);
std::string GetStrProp(TObject* Obj, const TPropInfo& Prop);
void SetStrProp(TObject* Obj, const TPropInfo& Prop, const std::string& Value);
TObject* GetObjectProp(TObject* Obj, const TPropInfo& Prop);

// Obj's class, or one of its registered ancestors, is registered under ClassName (exact comparison).
bool InheritsFromClass(const TObject* Obj, std::string_view ClassName);
// How Obj is reached as a collection or a string list (its own class's or an ancestor's); nullptr otherwise.
const TCollectionAccess* CollectionAccess(const TObject* Obj);
const TStringListAccess* StringListAccess(const TObject* Obj);

namespace detail {
TClassInfo& AddClassInfo(std::string Name, std::type_index Type, std::type_index ParentType,
                         std::function<bool(const TObject*)> IsInstance);
}  // namespace detail

// The builder that a registration returns; each call adds to the class's description.
template <class T>
class TClassRegistration {
public:
  explicit TClassRegistration(TClassInfo& Info) : FInfo(Info) {}

  template <class Getter, class Setter>
  TClassRegistration& String(std::string Name, Getter Get, Setter Set) {
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = tkString;
    p.GetString = [Get](TObject* Obj) { return std::string(std::invoke(Get, *static_cast<T*>(Obj))); };
    p.SetString = [Set](TObject* Obj, const std::string& Value) { std::invoke(Set, *static_cast<T*>(Obj), Value); };
    FInfo.Props.push_back(std::move(p));
    return *this;
  }

  template <class Getter>
  TClassRegistration& Object(std::string Name, Getter Get) {
    TPropInfo p;
    p.Name = std::move(Name);
    p.Kind = tkClass;
    p.GetObject = [Get](TObject* Obj) -> TObject* { return std::invoke(Get, *static_cast<T*>(Obj)); };
    FInfo.Props.push_back(std::move(p));
    return *this;
  }

  template <class CountFn, class ItemFn>
  TClassRegistration& Collection(CountFn Count, ItemFn Item) {
    FInfo.Collection = std::make_unique<TCollectionAccess>();
    FInfo.Collection->Count = [Count](TObject* Obj) { return Integer(std::invoke(Count, *static_cast<T*>(Obj))); };
    FInfo.Collection->Items = [Item](TObject* Obj, Integer Index) -> TObject* {
      return std::invoke(Item, *static_cast<T*>(Obj), Index);
    };
    return *this;
  }

  template <class CountFn, class GetFn, class PutFn>
  TClassRegistration& StringList(CountFn Count, GetFn Get, PutFn Put) {
    FInfo.StringList = std::make_unique<TStringListAccess>();
    FInfo.StringList->Count = [Count](TObject* Obj) { return Integer(std::invoke(Count, *static_cast<T*>(Obj))); };
    FInfo.StringList->Get = [Get](TObject* Obj, Integer Index) {
      return std::string(std::invoke(Get, *static_cast<T*>(Obj), Index));
    };
    FInfo.StringList->Put = [Put](TObject* Obj, Integer Index, const std::string& Value) {
      std::invoke(Put, *static_cast<T*>(Obj), Index, Value);
    };
    return *this;
  }

  // Ends a registration written as the initialiser of a namespace-scope constant.
  bool Registered() const noexcept { return true; }

private:
  TClassInfo& FInfo;
};

// Registers T under Name; Parent is T's nearest registered ancestor (void for a root).
template <class T, class Parent = void>
TClassRegistration<T> RegisterClass(std::string Name) {
  static_assert(std::is_base_of_v<TObject, T>);
  static_assert(std::is_void_v<Parent> || std::is_base_of_v<Parent, T>);
  const std::type_index parent = typeid(std::conditional_t<std::is_void_v<Parent>, T, Parent>);
  return TClassRegistration<T>(detail::AddClassInfo(
      std::move(Name), typeid(T), parent, [](const TObject* Obj) { return dynamic_cast<const T*>(Obj) != nullptr; }));
}
