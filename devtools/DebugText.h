#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Text;

// The used-memory read-out: once a second it asks the memory-checker plug-in and shows the answer in megabytes and
// kilobytes, with or without the debug flag.
class DebugText : public Component {
 public:
  // Seconds between two read-outs.
  static constexpr float kInterval = 1.0f;

  // The registered read-out, or null before one starts and after it is destroyed.
  static DebugText* Instance();

  // The text on the same object, taken when the component starts.
  Ref<Text> tf;
  // Seconds gathered since the last read-out.
  float timeDiff = 0;

  // Replaces the text.
  void SetText(const std::string& text);
  // The read-out's text for a used-memory count in kilobytes.
  static std::string Format(int64_t kilobytes);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
