#pragma once
// A behaviour that writes every lifecycle call into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace voxelle::testing {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
  VOXELLE_COMPONENT(Recorder)
  Recorder(Journal* j = nullptr, std::string l = "r") : journal(j), label(std::move(l)) {}
  Journal* journal = nullptr;
  std::string label;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

inline Recorder* AddRecorder(SceneObject* o, Journal& j, std::string label) {
  return o->AddComponent<Recorder>(&j, std::move(label));
}

}  // namespace voxelle::testing
