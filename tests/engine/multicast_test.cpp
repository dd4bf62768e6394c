#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Multicast.h"

using namespace voxelle;

namespace {
struct Listener {
  std::vector<std::string>* out;
  std::string name;
  Multicast<int>* source = nullptr;
  void OnValue(int v) { out->push_back(name + std::to_string(v)); }
  void OnceThenLeave(int v) {
    out->push_back(name + std::to_string(v));
    source->Remove(Delegate<int>::Bind(this, &Listener::OnceThenLeave));
  }
};
}  // namespace

TEST(Multicast, CallsInOrderAddedAndRemovesByValue) {
  std::vector<std::string> out;
  Listener a{&out, "a"}, b{&out, "b"};
  Multicast<int> ev;
  ev.Raise(0);  // nobody listening: nothing happens
  ev += Delegate<int>::Bind(&a, &Listener::OnValue);
  ev += Delegate<int>::Bind(&b, &Listener::OnValue);
  ev += Delegate<int>::Bind(&a, &Listener::OnValue);
  ev.Raise(1);
  // Removing takes out the last equal subscriber only.
  ev -= Delegate<int>::Bind(&a, &Listener::OnValue);
  ev.Raise(2);
  ev -= Delegate<int>::Bind(&b, &Listener::OnValue);
  ev -= Delegate<int>::Bind(&b, &Listener::OnValue);  // not subscribed any more: no effect
  ev.Raise(3);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "a1", "a2", "b2", "a3"}));
}

TEST(Multicast, ASubscriberMayLeaveOrJoinOthersDuringARaise) {
  std::vector<std::string> out;
  Multicast<int> ev;
  Listener leaver{&out, "L", &ev}, after{&out, "A"}, joiner{&out, "J"};
  ev += Delegate<int>::Bind(&leaver, &Listener::OnceThenLeave);
  ev += Delegate<int>([&](int v) {
    out.push_back("adder" + std::to_string(v));
    if (v == 1) ev += Delegate<int>::Bind(&joiner, &Listener::OnValue);
  });
  ev += Delegate<int>::Bind(&after, &Listener::OnValue);
  ev.Raise(1);  // the leaver must not make the raise skip or repeat anyone
  ev.Raise(2);
  EXPECT_EQ(out, (std::vector<std::string>{"L1", "adder1", "A1", "adder2", "A2", "J2"}));
}

TEST(Multicast, LambdasAreEqualOnlyToTheirOwnCopies) {
  int calls = 0;
  Notifier n;
  Delegate<> d([&] { ++calls; });
  Delegate<> other([&] { ++calls; });
  n += d;
  n -= other;
  n.Raise();
  n -= d;
  n.Raise();
  EXPECT_EQ(calls, 1);
}

static int g_freeCalls = 0;
static void FreeHandler() { ++g_freeCalls; }

TEST(Multicast, FreeFunctionsCompareByAddress) {
  Notifier n;
  n += FreeHandler;
  n += FreeHandler;
  n -= FreeHandler;
  n.Raise();
  EXPECT_EQ(g_freeCalls, 1);
}
