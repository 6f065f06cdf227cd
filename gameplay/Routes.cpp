/*
 * Keeps at most one route picture of the collected set switched on: Show hides everything in list
 * and then turns on the picture that GetRoute picks for the stage. Init has to run first, because
 * Hide walks list and has nothing to switch off while it is empty.
 */
#include "gameplay/Routes.h"

// The list holds copies of the references as they are now. A picture assigned to a member after
// this call would be found by GetRoute but not hidden by Hide.
void Routes::Init() { list = {IF_1, LOOP_1, LOOP_3, LOOP_5, LOOP_7, SEQ_1, SEQ_2, SEQ_4, SEQ_6}; }

GameObject* Routes::GetRoute(GameViewUtil::Stage stage) const {
  using S = GameViewUtil::Stage;
  // Null has two causes: a stage without a case, such as SEQUENCE_3, or a listed stage whose
  // reference is empty. Show and HasRoute treat both alike.
  switch (stage) {
    case S::SEQUENCE_1: return SEQ_1.get();
    case S::SEQUENCE_2: return SEQ_2.get();
    case S::SEQUENCE_4: return SEQ_4.get();
    case S::SEQUENCE_6: return SEQ_6.get();
    case S::LOOP_1: return LOOP_1.get();
    case S::LOOP_3: return LOOP_3.get();
    case S::LOOP_5: return LOOP_5.get();
    case S::LOOP_7: return LOOP_7.get();
    case S::IF_1: return IF_1.get();
    default: return nullptr;
  }
}

bool Routes::HasRoute(GameViewUtil::Stage stage) const { return GetRoute(stage) != nullptr; }

void Routes::Show(GameViewUtil::Stage stage) {
  // Has to come before the switch-on, since it would also hide the new picture. A stage without a
  // picture therefore ends with none showing.
  Hide();
  if (GameObject* route = GetRoute(stage)) route->SetActive(true);
}

void Routes::Hide() {
  // An empty reference in the list is skipped, so a picture missing from the scene does not stop
  // the others from being hidden.
  for (const Ref<GameObject>& route : list)
    if (GameObject* go = route.get()) go->SetActive(false);
}
