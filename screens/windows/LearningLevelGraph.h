#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class CompleteStar;
class GameObject;
class Image;
class RectTransform;

// One course's bar of learning points from 0 to 1 with its bronze, silver and gold medals.
class LearningLevelGraph : public Component {
 public:
  // The empty and the earned medal of each grade (set in the scene).
  Ref<GameObject> bronzOff;
  Ref<GameObject> bronz;
  Ref<GameObject> silverOff;
  Ref<GameObject> silver;
  Ref<GameObject> goldOff;
  Ref<GameObject> gold;
  // The filled bar (set in the scene).
  Ref<Image> bar;
  // The sparkle of a newly earned medal; optional (set in the scene).
  Ref<CompleteStar> medalGet;
  // The six medal rectangles, found when the component wakes.
  RectTransform* bronzOffRect = nullptr;
  RectTransform* bronzRect = nullptr;
  RectTransform* silverOffRect = nullptr;
  RectTransform* silverRect = nullptr;
  RectTransform* goldOffRect = nullptr;
  RectTransform* goldRect = nullptr;

  // Pops the medals in after delay and grows the bar from startGraphVal to endGraphVal.
  void ShowUI(float startGraphVal, float endGraphVal, float delay);
  // Empties the bar and hides the medals.
  void HideUI();
  // Earned medal on, empty medal off.
  void ShowBronze();
  void ShowSilver();
  void ShowGold();
  // Empty medal on, earned medal off.
  void HideBronze();
  void HideSilver();
  void HideGold();
  // Both medals on, then the celebration of a newly earned medal.
  void ShowBronzeGet();
  void ShowSilverGet();
  void ShowGoldGet();

  void Wake() override;

 private:
  void ScaleMedalsToZero();
  void ShowMedal(const Ref<GameObject>& off, const Ref<GameObject>& on, bool earned);
  void Celebrate(const Ref<GameObject>& off, const Ref<GameObject>& on);

  Tween barTween_;
};
