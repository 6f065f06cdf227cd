/*
 * Alternates two papers on a repeating timer while the overlay is shown. Show resets the parts,
 * pops the overlay in and starts the timer; a click on the skip button, wired in Start, leads to
 * Hide, which ends the timer before the object goes off. The callbacks hold a Ref and check it
 * before calling back in.
 */
#include "screens/windows/Master.h"

#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "engine/rx/TimerScheduler.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr float kPopSeconds = 0.24f;
constexpr float kPaperSeconds = 1.0f;

void SetActive(const Ref<GameObject>& object, bool on) {
  if (GameObject* go = object.get()) go->SetActive(on);
}
}  // namespace

void Master::Start() {
  Ref<Master> self = MakeRef(this);
  if (BaseButton* button = skipButton.get())
    button->onClick
        .Subscribe([self] {
          if (Master* master = self.get()) master->Hide();
        })
        .AddTo(lifetime());
}

void Master::Show(float delay) {
  gameObject()->SetActive(true);
  SetActive(bg1, true);
  SetActive(paper1, true);
  SetActive(contnet, true);
  SetActive(paper2, false);
  bgOn = false;
  ViewUtils::ShowCommonAnimation(gameObject(), kPopSeconds, delay);
  // Since bgOn was just cleared, this first flip sets it and swaps paper1 for paper2, whatever an
  // earlier showing left behind.
  FlipPaper();
  timerDisposable.Dispose();
  Ref<Master> self = MakeRef(this);
  timerDisposable = Interval(0, kPaperSeconds, [self] {
    if (Master* master = self.get()) master->FlipPaper();
  });
  state.SetValue("Show");
}

void Master::Hide() {
  timerDisposable.Dispose();
  state.SetValue("Hide");
  gameObject()->SetActive(false);
}

void Master::FlipPaper() {
  const bool wasOn = bgOn;
  bgOn = !bgOn;
  SetActive(paper1, wasOn);
  SetActive(paper2, bgOn);
}

void Master::OnDestroy() {
  timerDisposable.Dispose();
  visibleDisposable.Dispose();
}
