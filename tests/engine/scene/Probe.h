#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

// The shared record of lifecycle calls, as "label.Callback" entries.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// The journal as one space-separated line, then emptied.
inline std::string TakeJournal() {
  std::string out;
  for (const auto& l : Journal()) out += (out.empty() ? "" : " ") + l;
  Journal().clear();
  return out;
}

// A component that writes every lifecycle call to the journal and can run a scripted action on any of them.
class Probe : public Component {
 public:
  explicit Probe(std::string label_ = {}, std::function<void(Probe&, const std::string&)> on_ = {})
      : label(std::move(label_)), on(std::move(on_)) {}

  std::string label;
  // Runs after the journal entry, with the callback's name.
  std::function<void(Probe&, const std::string&)> on;

  std::string Label() const { return label.empty() ? gameObject()->name() : label; }

  void Wake() override { Note("Wake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause(True)" : "Pause(False)"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus(True)" : "Focus(False)"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const std::string& cb) {
    Journal().push_back(Label() + "." + cb);
    if (on) on(*this, cb);
  }
};

// Adds a probe with a label (and an action) to an object.
inline Probe* AddProbe(GameObject* obj, std::string label = {},
                       std::function<void(Probe&, const std::string&)> on = {}) {
  return obj->AddComponent<Probe>(std::move(label), std::move(on));
}
