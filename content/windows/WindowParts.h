#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

class BaseButton;
class CompleteStar;
class GameObject;
class LearningLevelGraphContent;
class Master;
class StarUI;
class Transform;

// Builders of the modal windows under "UI/Common/ModalWindow", one file each, and the widgets they share.
namespace WindowParts {

// Backdrop of the windows that dim the screen behind them.
inline constexpr Color kDimColor{0, 0, 0, 0.6f};
// The centre of a parent, as anchor or pivot.
inline constexpr Vector2 kCentre{0.5f, 0.5f};

// A full window object, authored inactive, with its canvas group and a backdrop that takes every touch.
GameObject* Window(const std::string& name, Transform* parent, Color backdrop);
// A button of a fixed size placed from the parent's centre.
BaseButton* CentredButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                          bool active = true);
// A decorative picture of a fixed size placed from the parent's centre.
GameObject* CentredPicture(const std::string& name, Transform* parent, Vector2 position, Vector2 size,
                           bool active = true, Color color = Color::white());

// The star caption "StarConditional" or "StarUI": children Txt and Complete, each with its caption loader.
StarUI* StarCaption(const std::string& name, Transform* parent, Vector2 position);
// A sparkle star with BaseStar, OnStar and Particle, authored inactive.
CompleteStar* Sparkle(const std::string& name, Transform* parent, Vector2 position, Vector2 size);
// The all-stars certificate, authored inactive: children Bg1, Content, Paper1, Paper2 and SkipButton.
Master* Certificate(Transform* parent);
// The learning-level graph content "Content" with its three course bars.
LearningLevelGraphContent* GraphContent(Transform* parent);

// The windows, in the order the manager's object holds them.
GameObject* GameCompleteWindow(Transform* modal);
GameObject* RetryWindow(Transform* modal);
GameObject* LearningLevelWindow(Transform* modal);
GameObject* CannotReadWindow(Transform* modal);
GameObject* SettingWindow(Transform* modal);
GameObject* DebugWindow(Transform* modal);
GameObject* GameMenuWindow(Transform* modal);
GameObject* HintWindow(Transform* modal);
GameObject* ConfirmWindow(Transform* modal);

}  // namespace WindowParts
