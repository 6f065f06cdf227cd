#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

class BaseButton;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Transform;

// Small builders for the 2D part of the scene, so the area files read like the tree they make.
namespace UiParts {

// The reference size of every root canvas.
inline constexpr Vector2 kReferenceSize{2560, 1440};

// A UI object stretched over its parent (offsets 0, pivot centre); authored inactive when active is false.
GameObject* Full(const std::string& name, Transform* parent, bool active = true);
// A UI object of a fixed size, placed by its anchor (both corners at anchor), pivot and anchored position.
GameObject* Placed(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                   Vector2 size, bool active = true);
// A root canvas with the shared scaler (2560 x 1440, match height), drawn at the given depth.
GameObject* RootCanvas(const std::string& name, Transform* parent, int depth);
// Makes the object a nested canvas that draws with its root.
void NestedCanvas(GameObject* object);
// An image on the object; decorative images take no touches.
Image* AddImage(GameObject* object, bool raycastTarget, Color color = Color::white());
// A button with its image (which takes touches) and click sound.
BaseButton* AddButton(GameObject* object, const std::string& soundId = "select");
// A full object with a decorative image.
GameObject* Picture(const std::string& name, Transform* parent, bool active = true);
// A full object with a button.
GameObject* FullButton(const std::string& name, Transform* parent, bool active = true);
// The object's rect transform (every UI object has one).
RectTransform* Rect(GameObject* object);
// A placeholder picture: a flat square of one colour, named after what it stands for.
std::shared_ptr<Sprite> FlatSprite(const std::string& name, Color32 fill);
// A placeholder picture of the given size with no pixels of its own, drawn as placeholder art labelled with name.
std::shared_ptr<Sprite> LabelledSprite(const std::string& name, int width, int height);

}  // namespace UiParts
