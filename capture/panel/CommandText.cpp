/*
 * Holds a line's selected state and paints its text to match.
 */
#include "capture/panel/CommandText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void CommandText::Wake() { text = MakeRef(GetComponent<Text>()); }

void CommandText::SetSelected(bool on) {
  _selected = on;
  if (Text* t = text.get()) t->SetColor(on ? _selectedColor : _normalColor);
}

void CommandText::SetText(const std::string& t) {
  // Text can arrive before Wake has run, so the element is fetched here when still missing.
  if (!text) text = MakeRef(GetComponent<Text>());
  if (Text* element = text.get()) element->SetText(t);
}
