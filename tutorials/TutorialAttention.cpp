// Placeholder until the markers' behaviour lands.
#include "tutorials/TutorialAttention.h"

#include "engine/scene/GameObject.h"

void TutorialAttention::Show(GameObject*, bool, float) {}
void TutorialAttention::UpdatePosition(GameObject*, float, float) {}
void TutorialAttention::ShowTab(GameObject*, bool) {}
void TutorialAttention::ShowTabB(GameObject*) {}
void TutorialAttention::Hide() {}
void TutorialAttention::Wake() { Register(true); }
void TutorialAttention::OnDestroy() { Register(false); }
void TutorialAttention::_Move() {}
void TutorialAttention::StartPulse() {}
void TutorialAttention::ActivateCircles() {}
void TutorialAttention::PlaceCircles(Vector2) {}
void TutorialAttention::SizeCircles(Vector2) {}

#define VEXBIT_MARKER(Kind)                                     \
  namespace {                                                   \
  Kind* the##Kind = nullptr;                                    \
  }                                                             \
  Kind* Kind::instance() { return the##Kind; }                  \
  void Kind::Register(bool on) { the##Kind = on ? this : nullptr; }
VEXBIT_MARKER(TutorialAttentionCircle)
VEXBIT_MARKER(TutorialAttentionRect)
VEXBIT_MARKER(TutorialAttentionSlider)
VEXBIT_MARKER(TutorialAttentionABtn)
VEXBIT_MARKER(TutorialAttentionABBtn)

void HideAllTutorialAttentions() {}
void TutorialAttentionScaler::Wake() {}
void TutorialAttentionScaler::Fit(float, float) {}
void TutorialExampleImage::Show() { gameObject()->SetActive(true); }
void TutorialExampleImage::Hide() { gameObject()->SetActive(false); }
void TutorialExampleImage::SetSprite(GameObject*, Stage, int) {}
std::shared_ptr<Sprite> TutorialExampleImage::SpriteFor(Stage, int) const { return nullptr; }
