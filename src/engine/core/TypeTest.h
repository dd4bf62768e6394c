#pragma once
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace voxelle {

// What dynamic_cast<T*>(p) would answer, remembered per concrete class in
// a small table of each thread. A failed dynamic_cast compares type names
// with strcmp at every level of the class tree, and the scene asks this of
// thousands of components when a level is entered or torn down.
template <typename T, typename Base>
bool IsA(const Base* p) {
  struct Slot {
    const std::type_info* type = nullptr;
    bool is = false;
  };
  thread_local Slot table[64];
  const std::type_info* t = &typeid(*p);
  Slot& s = table[(reinterpret_cast<std::uintptr_t>(t) >> 4) & 63];
  if (s.type != t) s = {t, dynamic_cast<const T*>(p) != nullptr};
  return s.is;
}

// dynamic_cast<T*>(p) through IsA when T derives from Base (p may be null).
template <typename T, typename Base>
T* As(Base* p) {
  if constexpr (std::is_base_of_v<Base, T>)
    return p != nullptr && IsA<T>(p) ? static_cast<T*>(p) : nullptr;
  else
    return dynamic_cast<T*>(p);
}

}  // namespace voxelle
