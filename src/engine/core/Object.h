#pragma once
#include <memory>

namespace voxelle {

// Base of everything that lives in a scene. Each object gets an instance
// number that is unique for the life of the program (negative, like the
// platform's scene objects), and a liveness token that `Ref` watches so a
// reference to a destroyed object reads as empty.
class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object: new number, new token
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  int GetInstanceID() const { return instanceId_; }

  // True from Destroy() on, even before the object is actually freed.
  bool IsDestroyRequested() const { return destroyRequested_; }

 protected:
  void MarkDestroyRequested() { destroyRequested_ = true; }

 private:
  template <typename T>
  friend class Ref;
  friend class Scene;
  int instanceId_;
  bool destroyRequested_ = false;
  std::shared_ptr<const int> life_;
};

// A non-owning reference that becomes empty once its object is freed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p != nullptr) life_ = static_cast<const Object*>(p)->life_;
  }
  template <typename U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  // The raw pointer even when expired: only for identity (clone maps).
  T* unsafe_raw() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const int> life_;
};

}  // namespace voxelle
