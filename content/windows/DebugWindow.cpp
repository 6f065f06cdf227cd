/*
 * Builds the debug window, a stage picker with apply and close buttons. The stage buttons
 * themselves are not created here: the window's DebugWindowContainer receives a prefab that can
 * make them, plus the container they belong in. The fields are filled after the component is
 * added, and the modal manager must already be on the parent object.
 */
#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "core/ui/BaseButton.h"
#include "devtools/DebugWindowContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/windows/ModalWindow.h"

namespace WindowParts {

using namespace UiParts;

namespace {

// The picker's top-left corner in canvas units from the window's bottom-left corner.
constexpr Vector2 kPickerCorner{400, 1300};
// Room for six columns and seven rows of stage buttons.
constexpr Vector2 kPickerSize{5 * DebugWindowContainer::kColumnStep + DebugWindowContainer::kButtonSize.x,
                              6 * DebugWindowContainer::kRowStep + DebugWindowContainer::kTopMargin +
                                  DebugWindowContainer::kButtonSize.y};
constexpr Vector2 kBottomButtonSize{400, 120};
// Used as an anchor, this makes positions count from the window's bottom-left corner.
constexpr Vector2 kBottomLeft{0, 0};

// A text over the whole parent that takes no touches.
void Caption(GameObject* parent, const std::string& caption, int fontSize) {
  GameObject* label = Full("Text", parent->transform());
  auto* text = label->AddComponent<Text>();
  text->SetText(caption);
  text->SetFontSize(fontSize);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetColor(Color(0.1f, 0.1f, 0.1f, 1));
  text->SetRaycastTarget(false);
}

// One stage of the picker: a toggling button anchored and pivoted at its top-left corner, with the cleared mark
// "Complete" and the stage's name on "Text".
Prefab DebugStageButton() {
  // The prefab pairs a name with a function, so no button exists until the function is run, and
  // each run builds a fresh tree.
  return Prefab{"DebugStageButton", [] {
                  GameObject* root = CreateUiObject("DebugStageButton");
                  RectTransform* rect = UiParts::Rect(root);
                  rect->SetAnchorMin(Vector2(0, 1));
                  rect->SetAnchorMax(Vector2(0, 1));
                  rect->SetPivot(Vector2(0, 1));
                  // Both anchors are the same point, so the size delta is the button's full size
                  // instead of a margin around the parent.
                  rect->SetSizeDelta(DebugWindowContainer::kButtonSize);
                  // AddButton comes before the colouring below, which dereferences the button's
                  // Image unchecked.
                  BaseButton* button = AddButton(root);
                  button->toggleButton = true;
                  button->GetComponent<Image>()->SetColor(Color(0.85f, 0.9f, 1, 1));
                  GameObject* complete = Placed("Complete", root->transform(), Vector2(1, 1), Vector2(1, 1),
                                                Vector2(-8, -8), Vector2(30, 30));
                  AddImage(complete, false, Color(1, 0.84f, 0.2f, 1));
                  // The caption starts empty, leaving a "Text" child ready for the stage's name.
                  Caption(root, "", 28);
                  return root;
                }};
}

BaseButton* BottomButton(const char* name, Transform* window, float x, const char* caption) {
  // The pivot is the centre, so x and 150 give the button's middle. At 400 wide, Apply at 700
  // spans 500 to 900 and Close at 1250 spans 1050 to 1450.
  GameObject* object = Placed(name, window, kBottomLeft, kCentre, Vector2(x, 150), kBottomButtonSize);
  BaseButton* button = AddButton(object);
  Caption(object, caption, 48);
  return button;
}

}  // namespace

GameObject* DebugWindow(Transform* modal) {
  GameObject* window = Window("DebugWindow", modal, kDimColor);
  Transform* w = window->transform();
  auto* picker = window->AddComponent<DebugWindowContainer>();
  // The top-left pivot sits at the picker corner, so the area extends right and down from there.
  // Its width is five column steps plus one button, since the last column needs no step after it.
  GameObject* container = Placed("StageButtonContainer", w, kBottomLeft, Vector2(0, 1), kPickerCorner, kPickerSize);
  picker->stageButtonTemplate = DebugStageButton();
  picker->stageButtonContainer = MakeRef(container);
  picker->stageApplyButton = MakeRef(BottomButton("ApplyButton", w, 700, "Apply"));
  picker->closeButton = MakeRef(BottomButton("CloseButton", w, 1250, "Close"));
  // Taken from the parent object, so BuildModalWindow has to add ModalWindow before it calls this
  // function.
  picker->modalWindow = MakeRef(modal->gameObject()->GetComponent<ModalWindow>());
  return window;
}

}  // namespace WindowParts
