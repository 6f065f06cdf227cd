/*
 * Builds a picture path from folder, stage name and suffix, and has PictureLabel put that picture
 * on this object's own image; the two variants differ only in suffix.
 */
#include "screens/preview/PreviewTitle.h"

#include "core/channels/EnumCommon.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "screens/preview/PictureLabel.h"

void PreviewTitle::UpdateText(GameViewUtil::Stage stage, const std::string& suffix) {
  PictureLabel::Load(GetComponent<Image>(), resourocePath + std::string(EnumCommon::Name(stage)) + suffix);
}

void PreviewTitle::UpdateTextOn(GameViewUtil::Stage stage) { UpdateText(stage, "_o"); }

void PreviewTitle::UpdateTextOff(GameViewUtil::Stage stage) { UpdateText(stage, ""); }
