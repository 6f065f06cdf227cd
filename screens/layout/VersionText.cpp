/*
 * Puts the stored version, after "ver. ", on its object's text, if there is one.
 */
#include "screens/layout/VersionText.h"

#include "core/flow/ApplicationGlobal.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void VersionText::Wake() {
  if (Text* text = GetComponent<Text>()) text->SetText("ver. " + ApplicationGlobal::androidVersion);
}
