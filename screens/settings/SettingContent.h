#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

class BaseButton;
class GameObject;
class Toggle;
class ToggleButton;

// The settings window's content: the sound and detector switches, the help pages that slide in from the right as a
// stack with a back button, the web, policy and progress-reset confirms and, with the debug flag, the
// automatic-play switch and the open-all button.
class SettingContent : public Component {
 public:
  // How long a help page takes to slide in or out, in seconds.
  static constexpr float kSlideSeconds = 0.4f;

  // The object that slides sideways, holding the main page and the help pages (set in the scene).
  Ref<GameObject> baseContent;
  // Closes the window (set in the scene).
  Ref<BaseButton> closeButton;
  // The detector switch (set in the scene).
  Ref<Toggle> deepLeariningToggle;
  // Debug only: opens every stage (set in the scene).
  Ref<BaseButton> openAllStageButton;
  // Debug only: the automatic-command mode (set in the scene).
  Ref<Toggle> autoPlayModeToggle;
  // The sound switch (set in the scene).
  Ref<ToggleButton> soundToggle;
  // The list's buttons and the two links inside help pages (set in the scene).
  Ref<BaseButton> resetButton;
  Ref<BaseButton> learningButton;
  Ref<BaseButton> howToPlayButton;
  Ref<BaseButton> ruleButton;
  Ref<BaseButton> cannotReadButton;
  Ref<BaseButton> uiExplanationButton;
  Ref<BaseButton> faqButton;
  Ref<BaseButton> cannotReadLink;
  Ref<BaseButton> howtoPlayLink;
  Ref<BaseButton> webButton;
  Ref<BaseButton> policyButton;
  // Goes back one help page; shown only while a page is on show (set in the scene).
  Ref<BaseButton> backButton;
  // The six help pages (set in the scene).
  Ref<GameObject> learningContent;
  Ref<GameObject> howToPlayContent;
  Ref<GameObject> ruleContent;
  Ref<GameObject> faqContent;
  Ref<GameObject> cannotReadContent;
  Ref<GameObject> uiExplanationContent;

  // The help pages on show, oldest first.
  std::vector<Ref<GameObject>> shownContentList;
  // The running slide of baseContent, if any.
  Tween slide;

  // Wires the switches and buttons; without the debug flag the debug controls are switched off.
  void Wake() override;

  // Back to the settings list at the top: no page on show, every page hidden and scrolled to the top.
  virtual void ResetContent();
  // Puts the page on top of the stack one canvas width further right and slides to it; a page already on the
  // stack is not pushed again.
  void ShowContent(GameObject* target);
  // Takes the top page off the stack and slides back one page in duration seconds.
  void BackContent(float duration);
  // Deactivates the six help pages.
  void HideContent();
  // Scrolls the page's "Scroll View/Viewport/Content" back to the top, where the page has one.
  void ResetScrollPosition(GameObject* target);

 private:
  // Slides baseContent to x; a slide still running is stopped and its end run first, so one slide runs at a time.
  void SlideTo(float x, float duration, std::function<void()> end);
  // True when the page is on the stack.
  bool IsShown(const GameObject* page) const;
  // Asks with the confirm panel, then hands the address to the device on YES.
  void OpenPageOnYes(const char* confirmKey, const std::string& url);
  // Asks with the confirm panel, then resets the progress on YES.
  void ResetProgressOnYes();

  std::function<void()> slideEnd_;
};
