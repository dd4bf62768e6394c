#pragma once
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace voxelle {

// A callable that compares by value: two delegates bound to the same object
// and member function (or the same free function) are equal, so a subscriber
// can remove itself with a delegate built the same way it added itself.
// A delegate made from a lambda is equal only to its own copies.
template <typename... Args>
class Delegate {
 public:
  Delegate() = default;
  Delegate(void (*fn)(Args...)) : fn_(fn), target_(reinterpret_cast<const void*>(fn)) {}

  template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                    !std::is_same_v<std::decay_t<F>, Delegate> &&
                                                    !std::is_convertible_v<F, void (*)(Args...)>>>
  Delegate(F&& f) : fn_(std::forward<F>(f)), lambdaId_(NextLambdaId()) {}

  template <typename T>
  static Delegate Bind(T* object, void (T::*method)(Args...)) {
    Delegate d;
    d.fn_ = [object, method](Args... a) { (object->*method)(std::forward<Args>(a)...); };
    d.target_ = object;
    static_assert(sizeof(method) <= sizeof(d.method_));
    std::memcpy(d.method_.data(), &method, sizeof(method));
    return d;
  }

  void operator()(Args... a) const {
    if (fn_) fn_(std::forward<Args>(a)...);
  }
  explicit operator bool() const { return bool(fn_); }
  bool operator==(const Delegate& o) const {
    if (lambdaId_ != 0 || o.lambdaId_ != 0) return lambdaId_ == o.lambdaId_;
    return target_ == o.target_ && method_ == o.method_ && bool(fn_) == bool(o.fn_);
  }

 private:
  static unsigned long long NextLambdaId() {
    static std::atomic<unsigned long long> next{1};
    return next++;
  }
  std::function<void(Args...)> fn_;
  const void* target_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  unsigned long long lambdaId_ = 0;
};

// A multicast callback: subscribers run synchronously in the order added.
// Raising works on a snapshot, so a subscriber may remove itself or add
// others while it runs; those changes apply from the next raise.
template <typename... Args>
class Multicast {
 public:
  using Handler = Delegate<Args...>;

  void Add(Handler h) { list_.push_back(std::move(h)); }
  // Removes the most recently added equal subscriber, if any.
  void Remove(const Handler& h) {
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
      if (*it == h) {
        list_.erase(std::next(it).base());
        return;
      }
    }
  }
  Multicast& operator+=(Handler h) {
    Add(std::move(h));
    return *this;
  }
  Multicast& operator-=(const Handler& h) {
    Remove(h);
    return *this;
  }
  void Raise(Args... a) const {
    if (list_.empty()) return;
    const std::vector<Handler> snapshot = list_;
    for (const auto& h : snapshot) h(a...);
  }
  void operator()(Args... a) const { Raise(a...); }
  void Clear() { list_.clear(); }
  std::size_t Count() const { return list_.size(); }
  bool Empty() const { return list_.empty(); }

 private:
  std::vector<Handler> list_;
};

// The general notification of the game: no parameters.
using Notifier = Multicast<>;

}  // namespace voxelle
