#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Text;

// One pseudo-code line of a command column, painted in the selected colour while the run has reached it.
class CommandText : public Component {
 public:
  // The colours of a reached and of a plain line (set in the scene).
  Color _selectedColor = Color::white();
  Color _normalColor = Color::white();
  // The line's text element, taken when it wakes.
  Ref<Text> text;

  // Whether the line shows in the selected colour.
  bool selected() const { return _selected; }
  void SetSelected(bool on);
  // Sets the line's text.
  void SetText(const std::string& t);

  // Takes the text element on the same object.
  void Wake() override;

 private:
  bool _selected = true;
};
