#pragma once
// The class library's object model: TObject, TPersistent and TComponent, and the basic event type.
//
// Components are created with new and an owner; the owner frees them when it is freed. A component freed
// before its owner removes itself from the owner's list.

#include <functional>
#include <string>
#include <vector>

class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The class's name as the system spells it ("TMatrix"); taken from the C++ type unless overridden.
  virtual std::string ClassName() const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {
public:
  // Copies the state of Source into this object. The default hands the work to Source->AssignTo(this) and
  // raises EConvertError "Cannot assign a <source class> to a <this class>" when neither side knows the other
  // ("nil" stands for a missing source).
  virtual void Assign(TPersistent* Source);

protected:
  virtual void AssignTo(TPersistent* Dest);
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};

enum TComponentStateFlag : unsigned { csLoading = 1u, csDestroying = 2u, csDesigning = 4u };

class TComponent : public TPersistent {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const noexcept { return FOwner; }
  const std::string& Name() const noexcept { return FName; }
  virtual void SetName(const std::string& NewName);

  int ComponentCount() const noexcept { return static_cast<int>(FComponents.size()); }
  // 0-based, as in the class library.
  TComponent* Components(int Index) const { return FComponents.at(static_cast<std::size_t>(Index)); }
  TComponent* FindComponent(const std::string& AName) const;

  unsigned ComponentState() const noexcept { return FComponentState; }
  bool IsDestroying() const noexcept { return (FComponentState & csDestroying) != 0; }

  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  // Frees every owned component, the last inserted first.
  void DestroyComponents();

protected:
  void SetComponentState(unsigned State) { FComponentState = State; }

private:
  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<TComponent*> FComponents;
  unsigned FComponentState = 0;
};
