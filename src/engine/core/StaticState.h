#pragma once
#include <functional>

namespace voxelle {

// Class-wide state (published instances, static events) that must start
// fresh with every runtime, so one process can host many test games.
// Classes register a reset once; every new Runtime runs them all.
class StaticState {
 public:
  static void OnReset(std::function<void()> reset);
  static void ResetAll();

  // Registers at static-initialisation time: `static StaticState::Registrar r{[]{...}};`
  struct Registrar {
    explicit Registrar(std::function<void()> reset) { OnReset(std::move(reset)); }
  };
};

}  // namespace voxelle
