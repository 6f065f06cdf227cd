/*
 * Builds the settings window as an object tree and stores references to its parts in a
 * SettingContent component. The scrolled entry list and the help pages share one Base object,
 * while the close and back buttons hang from the window itself. Every entry goes through one
 * helper that tallies the visible rows and gaps in a shared List. That tally is complete only
 * after the last entry, so the vertical layout and its centring padding come after the whole list.
 * Help pages are made next, and links are added once their pages exist.
 */
#include <string>
#include <vector>

#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/ui/BaseButton.h"
#include "core/ui/ToggleButton.h"
#include "devtools/DebugStageCompleteButton.h"
#include "devtools/DebugStageUncompleteButton.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/layout/BaseScrollRect.h"
#include "screens/layout/CustomVerticalLayoutGroup.h"
#include "screens/layout/VersionText.h"
#include "screens/settings/ModalWindowButton.h"
#include "screens/settings/SettingContent.h"
#include "screens/windows/ModalWindow.h"

namespace WindowParts {

using namespace UiParts;

namespace {

// The settings list: one column of entries in a viewport that holds all of them, the debug build's included.
constexpr float kViewportHeight = 1280;
constexpr float kListWidth = 1400;
constexpr Vector2 kEntrySize{1000, 56};
constexpr float kSpacing = 12;
// The gap between groups of entries.
constexpr int kGroupGap = 24;
// A help page's scrolled content.
constexpr Vector2 kPageViewSize{1800, 1280};
// Taller than the 1280 view by 1120, which is the distance a page can scroll.
constexpr Vector2 kPageContentSize{1700, 2400};
constexpr Vector2 kCornerButtonSize{160, 160};

constexpr Color kPanel{0.95f, 0.95f, 0.9f, 1};
constexpr Color kEntry{0.3f, 0.55f, 0.85f, 1};
constexpr Color kDebugEntry{0.85f, 0.45f, 0.3f, 1};

// The entries' layout as they are built; the list's top padding centres the ones that will show.
struct List {
  Transform* content = nullptr;
  // Counts visible rows only; hidden ones are still created but must not affect the centring.
  int shown = 0;
  // Gaps between shown entries; a gap below the last shown entry opens no room.
  int gaps = 0;
  // Set while the latest shown entry asked for a gap that no later shown entry has yet confirmed.
  bool gapPending = false;
};

// Captions fill their owner and ignore touches, so a press on the text reaches the button or
// switch beneath it.
void Label(GameObject* owner, const std::string& caption) {
  GameObject* label = Full("Text", owner->transform());
  auto* text = label->AddComponent<Text>();
  text->SetText(caption);
  text->SetFontSize(36);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetColor(Color(0.1f, 0.1f, 0.1f, 1));
  text->SetRaycastTarget(false);
}

// Creates the row and updates the tally. The position stays at zero because the layout group added
// to the content later arranges the rows. The shown flag affects the counting alone: it does not
// switch the object off.
GameObject* Entry(List& list, const std::string& name, bool shown, int gapBelow = 0) {
  GameObject* entry = Placed(name, list.content, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, 0), kEntrySize);
  if (gapBelow > 0) entry->AddComponent<LayoutMargin>()->top = gapBelow;
  if (shown) {
    ++list.shown;
    // A gap is counted when the next shown entry arrives, not when it is requested. Hidden entries
    // leave gapPending untouched, so a gap followed only by hidden entries is never counted.
    if (list.gapPending) ++list.gaps;
    list.gapPending = gapBelow > 0;
  }
  return entry;
}

BaseButton* ButtonEntry(List& list, const std::string& name, const std::string& caption, bool shown = true,
                        int gapBelow = 0, Color color = kEntry) {
  GameObject* entry = Entry(list, name, shown, gapBelow);
  BaseButton* button = AddButton(entry);
  // Must follow AddButton: the colour is applied to the Image found on the entry, and the result
  // is used without a null check.
  entry->GetComponent<Image>()->SetColor(color);
  Label(entry, caption);
  return button;
}

// The sound switch: its Bg is pressed, On and Off show the value.
ToggleButton* SoundEntry(List& list) {
  GameObject* entry = Entry(list, "SoundToggle", true);
  auto* toggle = entry->AddComponent<ToggleButton>();
  // The button sits on a child that fills the row, not on the row itself, so the ToggleButton and
  // the pressed area are separate objects.
  GameObject* bg = Full("Bg", entry->transform());
  toggle->bgButton = MakeRef(AddButton(bg));
  bg->GetComponent<Image>()->SetColor(kEntry);
  // On and Off occupy the same spot at the right edge, and only On starts active. Their images
  // take no touches, so presses there still go to Bg.
  toggle->buttonOn = MakeRef(Placed("On", entry->transform(), Vector2(1, 0.5f), Vector2(1, 0.5f), Vector2(-20, 0),
                                    Vector2(120, 44)));
  AddImage(toggle->buttonOn.get(), false, Color(0.3f, 0.8f, 0.3f, 1));
  toggle->buttonOff = MakeRef(Placed("Off", entry->transform(), Vector2(1, 0.5f), Vector2(1, 0.5f),
                                     Vector2(-20, 0), Vector2(120, 44), false));
  AddImage(toggle->buttonOff.get(), false, Color(0.5f, 0.5f, 0.5f, 1));
  toggle->isCustomClick = true;
  Label(bg, "Sound");
  return toggle;
}

// A switch of the toolkit: its Checkmark shows the value.
Toggle* SwitchEntry(List& list, const std::string& name, const std::string& caption, bool shown, int gapBelow = 0,
                    Color color = kEntry) {
  GameObject* entry = Entry(list, name, shown, gapBelow);
  // The row's image accepts touches so that the whole row can be pressed; the checkmark and
  // caption do not intercept them.
  AddImage(entry, true, color);
  auto* toggle = entry->AddComponent<Toggle>();
  GameObject* mark = Placed("Checkmark", entry->transform(), Vector2(1, 0.5f), Vector2(1, 0.5f), Vector2(-20, 0),
                            Vector2(44, 44));
  // The checkmark image is handed to the Toggle as its graphic, so the toolkit shows and hides it
  // with the value.
  toggle->SetGraphic(AddImage(mark, false, Color(0.3f, 0.8f, 0.3f, 1)));
  Label(entry, caption);
  return toggle;
}

// A scroll view "Scroll View/Viewport/Content" on a panel centred in the parent; returns the content.
GameObject* ScrollView(Transform* parent, Vector2 viewSize, Vector2 contentSize) {
  // The object names form the path that PageLink searches for, so renaming one here means changing
  // that path too.
  GameObject* scroll = Placed("Scroll View", parent, kCentre, kCentre, Vector2(0, 0), viewSize);
  AddImage(scroll, true, kPanel);
  auto* scrollRect = scroll->AddComponent<BaseScrollRect>();
  GameObject* viewport = Full("Viewport", scroll->transform());
  AddImage(viewport, false, Color::clear());
  // The mask clips the content to the viewport's rectangle, using the viewport's image as its
  // shape. The graphic itself is not drawn, which leaves the panel behind it visible.
  viewport->AddComponent<Mask>()->SetShowMaskGraphic(false);
  GameObject* content =
      Placed("Content", viewport->transform(), Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, 0), contentSize);
  // The content is anchored and pivoted at its top centre, so its top edge starts level with the
  // viewport's top.
  scrollRect->SetContent(UiParts::Rect(content));
  scrollRect->SetViewport(UiParts::Rect(viewport));
  scrollRect->SetHorizontal(false);
  return content;
}

// A help page, authored inactive, with its scrolled text.
GameObject* HelpPage(const std::string& name, const std::string& title, Transform* base) {
  // Pages fill Base and therefore cover the same area as the entry list; starting inactive keeps
  // them from hiding it.
  GameObject* page = Full(name, base);
  GameObject* content = ScrollView(page->transform(), kPageViewSize, kPageContentSize);
  GameObject* heading =
      Placed("Title", content->transform(), Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -40), Vector2(1500, 100));
  Label(heading, title);
  page->SetActive(false);
  return page;
}

// A link inside a help page's scrolled text, near its top.
BaseButton* PageLink(GameObject* page, const std::string& name, const std::string& caption) {
  // Works only on a page built by HelpPage, since the link's parent is found by the names
  // ScrollView gives its objects. The link at y -200 clears the title, which spans -40 to -140.
  Transform* content = page->transform()->Find("Scroll View/Viewport/Content");
  GameObject* link =
      Placed(name, content, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -200), Vector2(800, 120));
  BaseButton* button = AddButton(link);
  link->GetComponent<Image>()->SetColor(kEntry);
  Label(link, caption);
  return button;
}

// A button hung from a top corner of the window, inset from its side and from the top.
BaseButton* CornerButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 inset, bool active) {
  // Insets are given as positive distances and turned inward here. For the top-right anchor, (40,
  // 240) becomes (-40, -240); for the top-left anchor, (40, 40) becomes (40, -40).
  const Vector2 position(anchor.x > 0.5f ? -inset.x : inset.x, -inset.y);
  return AddButton(Placed(name, parent, anchor, anchor, position, kCornerButtonSize, active));
}

}  // namespace

GameObject* SettingWindow(Transform* modal) {
  GameObject* window = Window("SettingWindow", modal, kDimColor);
  Transform* w = window->transform();
  auto* settings = window->AddComponent<SettingContent>();
  // Read once while building: changing the flag afterwards neither adds nor removes entries and
  // does not recompute the padding.
  const bool debug = ApplicationGlobal::IsDebug;

  GameObject* base = Full("Base", w);
  settings->baseContent = MakeRef(base);
  List list;
  // The content is exactly as large as the viewport, so the list has no spare height to scroll.
  // Entries added beyond 1280 in total would not fit.
  GameObject* content = ScrollView(base->transform(), Vector2(kListWidth, kViewportHeight),
                                   Vector2(kListWidth, kViewportHeight));
  // Has to be set before the first entry, because Entry uses it as the parent of each row.
  list.content = content->transform();

  // The order of these calls is the order of the rows and also decides which gaps are counted, so
  // moving an entry can change the padding.
  settings->soundToggle = MakeRef(SoundEntry(list));
  settings->deepLeariningToggle = MakeRef(SwitchEntry(list, "DeepLearningToggle", "Detector", true, kGroupGap));
  settings->learningButton = MakeRef(ButtonEntry(list, "LearningButton", "Learning"));
  settings->howToPlayButton = MakeRef(ButtonEntry(list, "HowToPlayButton", "How to play"));
  settings->ruleButton = MakeRef(ButtonEntry(list, "RuleButton", "Rules"));
  settings->cannotReadButton = MakeRef(ButtonEntry(list, "CannotReadButton", "Cannot read"));
  settings->uiExplanationButton = MakeRef(ButtonEntry(list, "UiExplanationButton", "The screen"));
  settings->faqButton = MakeRef(ButtonEntry(list, "FaqButton", "FAQ", true, kGroupGap));
  settings->webButton = MakeRef(ButtonEntry(list, "WebButton", "Web"));
  settings->policyButton = MakeRef(ButtonEntry(list, "PolicyButton", "Privacy policy"));
  settings->resetButton = MakeRef(ButtonEntry(list, "ResetButton", "Reset progress", true, kGroupGap));
  // The gap requested here counts only if debug entries follow. Without the debug flag this is the
  // last shown row, and its gap stays pending.
  GameObject* version = Entry(list, "VersionLabel", true, kGroupGap);
  auto* versionText = version->AddComponent<Text>();
  versionText->SetFontSize(32);
  versionText->SetAlignment(TextAnchor::MiddleCenter);
  versionText->SetColor(Color(0.1f, 0.1f, 0.1f, 1));
  versionText->SetRaycastTarget(false);
  version->AddComponent<VersionText>();
  // Authored in every build; the content switches them off without the debug flag.
  settings->autoPlayModeToggle =
      MakeRef(SwitchEntry(list, "AutoPlayModeToggle", "Auto play", debug, 0, kDebugEntry));
  settings->openAllStageButton =
      MakeRef(ButtonEntry(list, "OpenAllStageButton", "Open all stages", debug, 0, kDebugEntry));
  // Unlike the two entries above, these exist only with the debug flag. They are not stored in
  // SettingContent; the component added to each one carries its behaviour.
  if (debug) {
    ButtonEntry(list, "DebugStageCompleteButton", "Complete stage", true, 0, kDebugEntry)
        ->gameObject()
        ->AddComponent<DebugStageCompleteButton>();
    ButtonEntry(list, "DebugStageUncompleteButton", "Uncomplete stage", true, 0, kDebugEntry)
        ->gameObject()
        ->AddComponent<DebugStageUncompleteButton>();
    ButtonEntry(list, "DebugWindowButton", "Stage picker", true, 0, kDebugEntry)
        ->gameObject()
        ->AddComponent<ModalWindowButton>()
        ->key = ModalWindow::DEBUG_WINDOW;
  }
  // The top padding centres the shown entries in the viewport.
  const float listHeight = static_cast<float>(list.shown) * kEntrySize.y +
                           static_cast<float>(list.shown - 1) * kSpacing + static_cast<float>(list.gaps) * kGroupGap;
  // Added after the entries because the padding depends on the final counts. Expansion is off so
  // that rows keep their own size and spare room is not shared among them.
  auto* layout = content->AddComponent<CustomVerticalLayoutGroup>();
  layout->SetChildAlignment(TextAnchor::UpperCenter);
  layout->SetSpacing(kSpacing);
  layout->SetChildForceExpandWidth(false);
  layout->SetChildForceExpandHeight(false);
  // Without the debug flag, 12 rows, 11 spacings and 3 gaps make 672 + 132 + 72 = 876, so the
  // padding is 202. With it, 17 rows, 16 spacings and 4 gaps make 1240, so the padding is 20. The
  // cast drops any half unit.
  layout->SetPadding(RectOffset{0, 0, static_cast<int>((kViewportHeight - listHeight) / 2), 0});

  settings->learningContent = MakeRef(HelpPage("LearningContent", "Learning", base->transform()));
  settings->howToPlayContent = MakeRef(HelpPage("HowToPlayContent", "How to play", base->transform()));
  settings->ruleContent = MakeRef(HelpPage("RuleContent", "Rules", base->transform()));
  settings->faqContent = MakeRef(HelpPage("FaqContent", "FAQ", base->transform()));
  settings->cannotReadContent = MakeRef(HelpPage("CannotReadContent", "Cannot read", base->transform()));
  settings->uiExplanationContent = MakeRef(HelpPage("UiExplanationContent", "The screen", base->transform()));
  // Links are parented through the page references just stored, so the pages must be created
  // first.
  settings->cannotReadLink = MakeRef(PageLink(settings->howToPlayContent.get(), "CannotReadLink", "Cannot read"));
  settings->howtoPlayLink = MakeRef(PageLink(settings->faqContent.get(), "HowToPlayLink", "How to play"));

  // The top-right corner belongs to the corner buttons of the layers above, so the close button hangs below it.
  settings->closeButton = MakeRef(CornerButton("CloseButton", w, Vector2(1, 1), Vector2(40, 240), true));
  // Starts inactive, unlike the close button, and sits outside Base, so switching Base off would
  // not hide it.
  settings->backButton = MakeRef(CornerButton("BackButton", w, Vector2(0, 1), Vector2(40, 40), false));
  return window;
}

}  // namespace WindowParts
