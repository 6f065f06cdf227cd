#pragma once
#include <memory>
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "engine/math/Vector.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class GameObject;
class Image;
class RectTransform;
class Sprite;

// A ring of three circles that pulses over the control a child is to press. Five kinds share this behaviour, each
// with a scene instance of its own; every marker hides its circles when it wakes.
class TutorialAttention : public Component {
 public:
  // Seconds between two pulses.
  static constexpr float kPulseSeconds = 1.5f;

  // The three circles (set in the scene).
  Ref<Image> image1, image2, image3;
  // The circles in pulse order, filled when the marker wakes.
  std::vector<Ref<Image>> circles;
  // Kept for the scene; nothing uses it.
  std::vector<Tween> tweenList;

  // Puts the circles on the target: with isSize they take its size, else they keep theirs and sit at x = forceX.
  // Starts the pulse at once and every 1.5 s.
  void Show(GameObject* target, bool isSize, float forceX = 0);
  // Moves the circles to the target's local position plus (posX, posY).
  void UpdatePosition(GameObject* target, float posX, float posY);
  // Puts the circles at the corner of a tab handle (isAB: the A and B handles together) and starts the pulse.
  void ShowTab(GameObject* target, bool isAB);
  // Puts the circles on the B tab handle, moved by (-5, 5), with its size, and starts the pulse.
  void ShowTabB(GameObject* target);
  // Hides the circles and stops the pulse.
  void Hide();

  void Wake() override;
  void OnDestroy() override;

 protected:
  // One pulse: the sound, then each circle fades and grows, 0.15 s after the one before.
  void _Move();
  void StartPulse();
  void ActivateCircles();
  void PlaceCircles(Vector3 position);
  void SizeCircles(Vector2 size);
  // Registers this marker as its kind's instance; each kind sets its own slot.
  virtual void Register(bool on) = 0;

 private:
  Disposable pulse_;
};

// Marks a round button: a column's camera button, the shutter, the play button.
class TutorialAttentionCircle : public TutorialAttention {
 public:
  static TutorialAttentionCircle* instance();

 protected:
  void Register(bool on) override;
};

// Marks the shot bar's back button.
class TutorialAttentionRect : public TutorialAttention {
 public:
  static TutorialAttentionRect* instance();

 protected:
  void Register(bool on) override;
};

// Marks the shot bar's sensitivity slider.
class TutorialAttentionSlider : public TutorialAttention {
 public:
  static TutorialAttentionSlider* instance();

 protected:
  void Register(bool on) override;
};

// Marks one tab handle.
class TutorialAttentionABtn : public TutorialAttention {
 public:
  static TutorialAttentionABtn* instance();

 protected:
  void Register(bool on) override;
};

// Marks the A and B tab handles together.
class TutorialAttentionABBtn : public TutorialAttention {
 public:
  static TutorialAttentionABBtn* instance();

 protected:
  void Register(bool on) override;
};

// Hides all five markers.
void HideAllTutorialAttentions();

// Shrinks the marker layer on screens wider than 23:12 so the markers keep their place over the controls.
class TutorialAttentionScaler : public Component {
 public:
  // The layer to scale (set in the scene).
  Ref<RectTransform> scaleTransf;
  // Its own rectangle.
  Ref<RectTransform> transf;

  void Wake() override;
  // The scaling for a screen of the given size; called by Wake with the current screen.
  void Fit(float screenWidth, float screenHeight);
};

// The picture of the expected program shown beside the camera view on the guided stages.
class TutorialExampleImage : public Component {
 public:
  using Stage = GameViewUtil::Stage;

  std::shared_ptr<Sprite> SEQUENCE_1, SEQUENCE_2, SEQUENCE_4_1, SEQUENCE_4_2, SEQUENCE_6, LOOP_1, LOOP_3, LOOP_5,
      LOOP_7, LOOP_7_2, IF_1_1, IF_1_2, IF_4_1, IF_4_2, IF_4_3, JUMP_1, JUMP_2, JUMP_2_2;

  // Shows or hides the picture's object.
  void Show();
  void Hide();
  // Puts the stage's picture (type picks the part of a program shot in parts) into the target's image, sized to
  // the picture and anchored where the stage shows it; a stage without a picture leaves the target as it is.
  void SetSprite(GameObject* target, Stage stage, int type);
  // The picture SetSprite would choose, or null.
  std::shared_ptr<Sprite> SpriteFor(Stage stage, int type) const;
};
