#pragma once
#include <functional>
#include <map>
#include <vector>

#include "core/channels/GameViewUtil.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class BaseButton;
class GameObject;
class Image;
class MapIcon;
class RectTransform;
class UserStatus;

// The stage map of the stage-select screen: a row of stage icons per course, the course titles, the cleared and
// starred counters, the opening button (replays the intro) and the ending button (once a mixed band is finished).
class Map : public Component {
 public:
  using Stage = GameViewUtil::Stage;
  using SnackType = GameViewUtil::SnackType;
  using Callback = std::function<void()>;

  // Anchored x of the scrolled content that brings the mixed row into view.
  static constexpr float kMixedScrollX = -1890;

  // Course titles, each with a child image "Text" (set in the scene).
  Ref<GameObject> sequenceTitle;
  Ref<GameObject> loopTitle;
  Ref<GameObject> ifTitle;
  // The icons' holder; not used.
  Ref<GameObject> IconContainer;
  // The five row containers (set in the scene).
  Ref<GameObject> MarboIconContainer;
  Ref<GameObject> TrindleIconContainer;
  Ref<GameObject> DravoIconContainer;
  Ref<GameObject> JumpIconContainer;
  Ref<GameObject> MixIconContainer;
  // The opening and the ending button (set in the scene).
  Ref<BaseButton> OpButton;
  Ref<BaseButton> EdButton;
  // The counters of cleared and starred stages (set in the scene).
  Ref<UserStatus> CompleteStatus;
  Ref<UserStatus> StarStatus;
  // The scroll view's content (set in the scene).
  Ref<RectTransform> ScrollContent;

  // The titles' text images, taken by Init.
  Ref<Image> SequenceText;
  Ref<Image> LoopText;
  Ref<Image> IfText;
  // The rows' icons, in order, and every stage's icon.
  std::vector<MapIcon*> marboIconList;
  std::vector<MapIcon*> trindleIconList;
  std::vector<MapIcon*> dravoIconList;
  std::vector<MapIcon*> jumpIconList;
  std::vector<MapIcon*> mix1IconList;
  std::map<Stage, MapIcon*> iconMap;
  // Every icon in set-up order.
  std::vector<MapIcon*> allIconMap;
  // A tapped icon has started closing the screen; every icon ignores taps until the icons are shown again.
  bool stageChosen = false;

  // Sets up the rows, the two buttons and the icons' state; once, when the screen initialises.
  void Init();
  // Locks or unlocks, completes or not, stars or not every stage's icon from the saved progress.
  void UpdateIconOpenState();
  void UpdateIconCompleteState();
  void UpdateIconStarState();
  // Colours each course title like a cleared stage once the course's first stage is open, else grey.
  void UpdateTitleColor();
  // Enables every icon of the course's row.
  void EnableStages(SnackType course);
  // Brings the mixed row into view when the stage is a mixed one; any other stage leaves the scroll alone.
  void ScrollTo(Stage stage);
  // Shows the cleared and starred counts.
  void UpdateStatusText();
  // Pops the icons in row by row; callback runs once the conditional row is in.
  void ShowIcons(Callback callback);
  // Hides every icon and its shadow.
  void HideIcons();

  // True when a band of mixed stages is finished, so the ending can be opened.
  static bool CanOpenEnding();

 private:
  struct Row {
    SnackType course;
    GameObject* container;
    std::vector<MapIcon*>* list;
    int icons;
  };
  std::vector<Row> Rows();
  void PopIn(MapIcon* icon);
  void PopInRow(const std::vector<MapIcon*>& row, float delay, Callback last);
  bool TakeTap();

  Disposable userModelSubscription_;
};
