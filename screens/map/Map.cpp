/*
 * Builds the map's icon rows from the scene, matches their looks to the saved progress and pops
 * them in one by one. The row lists hold every icon found, for showing and enabling, while iconMap
 * holds only icons with a stage, for the progress updates. Init must run first, since the other
 * methods work on what it collects. One flag, stageChosen, lets a single icon tap through per
 * showing.
 */
#include "screens/map/Map.h"

#include <string>

#include "core/catalogue/StageInfo.h"
#include "core/flow/StateManager.h"
#include "core/overlays/ViewUtils.h"
#include "core/ui/BaseButton.h"
#include "core/userdata/UserModel.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/map/MapIcon.h"
#include "screens/map/UserStatus.h"

namespace {
using Stage = GameViewUtil::Stage;
using SnackType = GameViewUtil::SnackType;

constexpr float kPopInSeconds = 0.42f;
constexpr float kPopInScale = 0.75f;
constexpr float kButtonGrowSeconds = 0.08f;
constexpr float kOpeningButtonStartScale = 0.5f;
constexpr float kIconStep = 0.08f;
constexpr float kSequenceDelay = 0;
constexpr float kLoopDelay = 0.04f;
// The loop row's last pop-in: 0.04 + 7 * 0.08 / 1.7.
constexpr float kJumpDelay = 0.3694117f;
constexpr float kIfDelay = 0.08f;
constexpr float kMixedDelay = 0.24f;
const Color kLockedTitleColor(221.0f / 255, 221.0f / 255, 221.0f / 255, 1);

// A missing title or child gives an empty Ref, which ColorTitle skips.
Ref<Image> TextOf(const Ref<GameObject>& title) {
  GameObject* go = title.get();
  Transform* text = go ? go->transform()->Find("Text") : nullptr;
  return MakeRef(text ? text->gameObject()->GetComponent<Image>() : nullptr);
}

void ColorTitle(const Ref<Image>& text, Stage first) {
  Image* image = text.get();
  if (!image) return;
  image->SetColor(UserModel::IsOpenedStage(first) ? StageInfo::GetStageColor(first, true, false) : kLockedTitleColor);
}

// A stage with no entry counts as false.
bool Holds(const PersistentData::StageMap& map, Stage stage) { return map.Find(stage).value_or(false); }
}  // namespace

// The last number is how many icons to look for in the container, which may exceed the course's
// stages; Init disables the surplus.
std::vector<Map::Row> Map::Rows() {
  return {
      {SnackType::SEQUENCE, MarboIconContainer.get(), &marboIconList, 8},
      {SnackType::LOOP, DravoIconContainer.get(), &dravoIconList, 8},
      {SnackType::IF, TrindleIconContainer.get(), &trindleIconList, 6},
      {SnackType::JUMP, JumpIconContainer.get(), &jumpIconList, 2},
      {SnackType::MIXED, MixIconContainer.get(), &mix1IconList, 15},
  };
}

bool Map::CanOpenEnding() {
  return UserModel::IsComplete(Stage::MIXED_5) || UserModel::IsComplete(Stage::MIXED_10) ||
         UserModel::IsComplete(Stage::MIXED_15);
}

bool Map::TakeTap() {
  // One tap starts the one circle close and the one switch to the game screen; a second would restart both.
  if (stageChosen) return false;
  stageChosen = true;
  return true;
}

void Map::Init() {
  SequenceText = TextOf(sequenceTitle);
  LoopText = TextOf(loopTitle);
  IfText = TextOf(ifTitle);
  // The lists are appended to below, so a repeated Init would double each row without this.
  marboIconList.clear();
  trindleIconList.clear();
  dravoIconList.clear();
  jumpIconList.clear();
  mix1IconList.clear();
  iconMap.clear();
  allIconMap.clear();
  stageChosen = false;

  Ref<Map> self = MakeRef(this);
  for (const Row& row : Rows()) {
    if (!row.container) {
      LogError("Map: no row container for " + std::string(EnumCommon::Name(row.course)));
      continue;
    }
    for (int i = 0; i < row.icons; ++i) {
      // Scene names count from 1 while stages count from 0: "StageIcon (1)" is index 0.
      const std::string name = "StageIcon (" + std::to_string(i + 1) + ")";
      Transform* child = row.container->transform()->Find(name);
      MapIcon* icon = child ? child->gameObject()->GetComponent<MapIcon>() : nullptr;
      if (!icon) {
        LogError("Map: no " + name + " in " + row.container->name());
        continue;
      }
      icon->Init(row.course);
      icon->Lock();
      if (StageInfo::HasStage(row.course, i)) {
        const Stage stage = StageInfo::GetStage(row.course, i);
        icon->SetStage(stage);
        icon->SetClickAction(stage);
        iconMap[stage] = icon;
        icon->SetStageNum(stage);
        icon->SetBgColor(stage);
      } else {
        // Having no stage, it stays out of iconMap and the progress updates pass it by, but it
        // still joins its row.
        icon->ToDisable();
      }
      // Answers false once the map is gone or a tap has already been taken.
      icon->tapGate = [self] {
        Map* map = self.get();
        return map && map->TakeTap();
      };
      icon->RemoveStar();
      row.list->push_back(icon);
      icon->HideStar();
      allIconMap.push_back(icon);
    }
  }

  if (BaseButton* opening = OpButton.get())
    opening->SetCustomClick([] { StateManager::Instance().Goto(StateModel::State::Intro); });
  if (BaseButton* ending = EdButton.get()) {
    ending->onClick.Subscribe([] { StateManager::Instance().Goto(StateModel::State::Ending); }).AddTo(lifetime());
    ending->SetInteractable(CanOpenEnding());
  }
  // Ends the earlier subscription, so repeated Init calls leave one handler.
  userModelSubscription_.Dispose();
  userModelSubscription_ = UserModel::eventObserver().Subscribe([self](const StateModel::UserModel& event) {
    Map* map = self.get();
    BaseButton* ending = map ? map->EdButton.get() : nullptr;
    if (!ending) return;
    // A reset switches the button off without a lookup; a clear may have finished one of the three
    // stages that open the ending, so that is checked again.
    if (event == StateModel::UserModel::RESET) ending->SetInteractable(false);
    if (event == StateModel::UserModel::CLEAR) ending->SetInteractable(CanOpenEnding());
  });
  userModelSubscription_.AddTo(lifetime());

  // Needs iconMap filled: turns the lock each icon started with into its saved state.
  UpdateIconOpenState();
  UpdateIconCompleteState();
  UpdateIconStarState();
}

void Map::UpdateIconOpenState() {
  const PersistentData::StageMap opened = UserModel::GetOpenedStageDictionary();
  for (const auto& [stage, icon] : iconMap) {
    if (Holds(opened, stage)) {
      icon->Unlock();
    } else {
      icon->Lock();
    }
  }
}

void Map::UpdateIconCompleteState() {
  const PersistentData::StageMap& complete = UserModel::GetStageCompleteDictionary();
  for (const auto& [stage, icon] : iconMap) {
    if (Holds(complete, stage)) {
      icon->Complete();
    } else {
      icon->Incomplete();
    }
  }
}

void Map::UpdateIconStarState() {
  const PersistentData::StageMap& stars = UserModel::GetStageStarDictionary();
  for (const auto& [stage, icon] : iconMap) {
    if (Holds(stars, stage)) {
      icon->AddStar();
    } else {
      icon->RemoveStar();
    }
  }
}

void Map::UpdateTitleColor() {
  ColorTitle(SequenceText, Stage::SEQUENCE_1);
  ColorTitle(LoopText, Stage::LOOP_1);
  ColorTitle(IfText, Stage::IF_1);
}

void Map::EnableStages(SnackType course) {
  for (const Row& row : Rows()) {
    if (row.course != course) continue;
    const std::vector<MapIcon*> icons = *row.list;
    for (MapIcon* icon : icons) icon->ToEnable();
  }
}

void Map::ScrollTo(Stage stage) {
  // Stages outside the mixed course leave the position unchanged, so the caller has to set it
  // beforehand.
  if (stage == Stage::NONE || !StageInfo::IsSnackType(stage, SnackType::MIXED)) return;
  if (RectTransform* content = ScrollContent.get()) {
    Vector2 position = content->anchoredPosition();
    position.x = kMixedScrollX;
    content->SetAnchoredPosition(position);
  }
}

void Map::UpdateStatusText() {
  if (UserStatus* status = CompleteStatus.get()) status->UpdateSatus(UserModel::GetCompleteStageCount());
  if (UserStatus* status = StarStatus.get()) status->UpdateSatus(UserModel::GetHasStarStageCount());
}

void Map::PopIn(MapIcon* icon) {
  icon->Show();
  ViewUtils::ScaleAnimation(icon, 0, kPopInSeconds, kPopInScale);
  // The shadow is scaled separately, with the same time and start scale, to stay in step with the
  // icon.
  if (GameObject* shadow = icon->ShadowRoot.get()) ViewUtils::ScaleAnimation(shadow, 0, kPopInSeconds, kPopInScale);
}

// Sets one timer per icon, all at once. An empty row sets none, so last does not run for it.
void Map::PopInRow(const std::vector<MapIcon*>& row, float delay, Callback last) {
  Ref<Map> self = MakeRef(this);
  for (size_t i = 0; i < row.size(); ++i) {
    const float index = static_cast<float>(i);
    // The gaps shrink along the row: with delay 0, index 1 comes at 0.08 / 1.1 = 0.073 s and index
    // 7 at 0.56 / 1.7 = 0.329 s.
    const float at = delay + index * (kIconStep / (index / 10 + 1));
    Ref<MapIcon> icon = MakeRef(row[i]);
    const bool isLast = i + 1 == row.size();
    ViewUtils::SetTimer(at, [self, icon, isLast, last] {
      Map* map = self.get();
      if (!map) return;
      if (MapIcon* target = icon.get()) map->PopIn(target);
      // Runs as the final icon starts its pop-in, not when the 0.42 s animation ends.
      if (isLast && last) last();
    });
  }
}

void Map::ShowIcons(Callback callback) {
  // Icons left showing are hidden first, so that each appears only at its own timer.
  HideIcons();
  // A new showing accepts one tap again.
  stageChosen = false;
  if (BaseButton* opening = OpButton.get())
    ViewUtils::ScaleAnimation(opening, 0, kButtonGrowSeconds, kOpeningButtonStartScale);
  // Kept at scale 0 until the mixed row's last timer shows it.
  if (BaseButton* ending = EdButton.get()) ViewUtils::SetRectScale(ending, 0);

  Ref<Map> self = MakeRef(this);
  PopInRow(marboIconList, kSequenceDelay, {});
  PopInRow(dravoIconList, kLoopDelay, {});
  PopInRow(jumpIconList, kJumpDelay, {});
  // The caller's callback rides on this row: six icons put it at 0.08 + 0.4 / 1.5 = 0.35 s, while
  // fifteen mixed icons run on to 0.24 + 1.12 / 2.4 = 0.71 s.
  PopInRow(trindleIconList, kIfDelay, std::move(callback));
  PopInRow(mix1IconList, kMixedDelay, [self] {
    Map* map = self.get();
    if (BaseButton* ending = map ? map->EdButton.get() : nullptr)
      ViewUtils::ShowAnimation(ending, 0, kButtonGrowSeconds);
  });
}

// Goes by the row lists, so icons without a stage are hidden too.
void Map::HideIcons() {
  for (const std::vector<MapIcon*>* row : {&marboIconList, &trindleIconList, &jumpIconList, &dravoIconList,
                                           &mix1IconList})
    for (MapIcon* icon : *row) icon->Hide();
}
