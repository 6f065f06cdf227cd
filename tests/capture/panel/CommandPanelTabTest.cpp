// The column set: the card stack and its tab switches, which columns a stage shows, the A/B buttons' entry, the
// relayed clicks and the tab handles a tap reaches.
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "capture/panel/CommandPanel.h"
#include "capture/panel/CommandPanelTab.h"
#include "capture/panel/ShutterBar.h"
#include "capture/program/VexbitModel.h"
#include "core/channels/VexbitLetters.h"
#include "core/flow/ApplicationGlobal.h"
#include "core/ui/BaseButton.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"

namespace {

using Stage = GameViewUtil::Stage;
using Tab = StateModel::TabState;

// Every test starts from a built panel whose column set has been initialised and has run one
// frame. The tests call the set's own methods or press its buttons, let engine time pass with
// Seconds, and then read the result from the three columns, from scene paths or from recorded
// events. The stage in ApplicationGlobal and the programs in VexbitModel are global, which is why
// the base fixture resets the game before and after each test.
class ColumnSetTest : public PanelScene {
 protected:
  void SetUp() override {
    PanelScene::SetUp();
    Build();
    set = Get<CommandPanelTab>("UI/Game/CommandPanelTab");
    // A fatal failure here makes the framework skip the test body, so no test goes on to use a
    // null set.
    ASSERT_NE(set, nullptr);
    set->Init();
    engine_->RunFrames(1);
  }
  CommandPanel* Column(int i) const { return set->commandPanelList[i].get(); }
  // Entry i belongs to column i in the order PROGRAM, A, B; a larger number lies nearer the front.
  std::vector<int> Heights() const { return {Column(0)->tabIndex, Column(1)->tabIndex, Column(2)->tabIndex}; }
  // Which column is drawn in front (last among its siblings).
  int Front() const {
    int front = -1, best = -1;
    // The comma joins both assignments under the one condition. With sibling indices 0, 2, 1 the
    // loop ends with best 2 and front 1. Starting best at -1 lets index 0 count.
    for (int i = 0; i < 3; ++i)
      if (Column(i)->transform()->GetSiblingIndex() > best) best = Column(i)->transform()->GetSiblingIndex(), front = i;
    return front;
  }
  static CommandPanel::Codes Codes(const std::string& letters) { return *VexbitLetters::Read(letters); }
  CommandPanelTab* set = nullptr;
};

TEST_F(ColumnSetTest, TheStackKeepsItsOrderOfLastUse) {
  EXPECT_EQ(Heights(), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(Front(), 0);
  std::vector<Tab> heard;
  // Subscribing does not replay the current value: the two switches below leave exactly two
  // entries, without the initial PROGRAM.
  set->currentTabState.SubscribeChanges([&](Tab t) { heard.push_back(t); });

  set->ShowTab(1, 0.2f);
  EXPECT_EQ(set->currentTabState.Value(), Tab::A);
  EXPECT_TRUE(set->GetShutterBar()->buttonA->gameObject()->activeSelf()) << "the shot bar follows at once";
  EXPECT_TRUE(set->GetShutterBar()->removeButton->gameObject()->activeSelf());
  EXPECT_EQ(Front(), 0) << "the raise waits until the cards above are out";
  Seconds(0.25f);
  // A takes the top height 2, PROGRAM, which lay above it, drops from 2 to 1, and B below it keeps
  // 0.
  EXPECT_EQ(Heights(), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(Front(), 1);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(RectAt("Columns/ProgramColumn")->anchoredPosition().x, 0) << "the card slid back in";

  set->ShowTab(2, 0.2f);
  Seconds(0.5f);
  // Both other columns lay above B this time, so each loses one: {1, 2, 0} becomes {0, 1, 2}.
  EXPECT_EQ(Heights(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Front(), 2);
  EXPECT_EQ(heard, (std::vector<Tab>{Tab::A, Tab::B}));
  EXPECT_TRUE(RectAt("AColumn/DeactiveTab/Tab")->gameObject()->activeSelf()) << "the back look shows the handle";
  EXPECT_FALSE(RectAt("BColumn/DeactiveTab/Tab")->gameObject()->activeSelf());
}

TEST_F(ColumnSetTest, ChoosingTheFrontColumnMovesNoCardAndRaisesItAgain) {
  set->ShowTab(2, 0.2f);
  Seconds(0.5f);
  // Hidden by hand so that the next check proves the repeated choice shows it again.
  set->GetShutterBar()->HideRemoveButton();
  set->ShowTab(2, 0.2f);
  EXPECT_TRUE(set->GetShutterBar()->removeButton->gameObject()->activeSelf());
  EXPECT_TRUE(set->GetShutterBar()->buttonB->gameObject()->activeSelf());
  // Halfway through the 0.2 s duration, a card that was sliding out would be away from x = 0.
  Seconds(0.1f);
  for (const char* column : {"Columns/ProgramColumn", "Columns/AColumn", "Columns/BColumn"})
    EXPECT_FLOAT_EQ(RectAt(column)->anchoredPosition().x, 0) << column;
  Seconds(0.2f);
  // The first choice turned {2, 1, 0} into {1, 0, 2}; the second finds nothing above B and changes
  // nothing.
  EXPECT_EQ(Heights(), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(Front(), 2);
}

TEST_F(ColumnSetTest, ASecondSwitchWithinTheDurationCancelsTheFirstRaise) {
  set->ShowTab(1, 0.2f);
  // Stops short of the 0.2 s after which A would have been raised.
  Seconds(0.1f);
  set->ShowTab(2, 0.2f);
  Seconds(0.5f);
  // Lowering happens at once and only the raise waits. PROGRAM is lowered by both switches, 2 to 1
  // to 0, and A by the second alone, 1 to 0.
  EXPECT_EQ(Heights(), (std::vector<int>{0, 0, 2})) << "A was never raised; the heights tie";
  EXPECT_EQ(Front(), 2);
  EXPECT_FALSE(RectAt("AColumn/ActiveTab/Tab")->gameObject()->activeSelf());
  EXPECT_EQ(set->currentTabState.Value(), Tab::B);
}

TEST_F(ColumnSetTest, ProvisionalPiecesSurviveASwitchOnlyBelowTheChosenColumn) {
  set->AddTempCommandText(Codes("R U"), true);
  set->ShowTab(1, 0.2f);
  // Checked before any time passes: the switch itself drops the pieces, not the later raise.
  EXPECT_TRUE(Column(0)->_tempVexbitList.empty()) << "PROGRAM lay above A";
  Seconds(0.5f);
  set->ShowTab(2, 0.2f);
  Seconds(0.5f);  // [B 2, A 1, PROGRAM 0]
  // Written straight into PROGRAM, because the set's own AddTempCommandText on the next line
  // reaches only the current column, B.
  Column(0)->AddTempCommand(Codes("L"), true);
  set->AddTempCommandText(Codes("D"), true);
  set->ShowTab(1, 0.2f);
  EXPECT_EQ(Column(0)->_tempVexbitList, Codes("L")) << "PROGRAM lies below A";
  EXPECT_TRUE(Column(2)->_tempVexbitList.empty());
  // The two rows left are the header and footer that frame a button column's script.
  EXPECT_EQ(Column(2)->scriptContainer->childCount(), 2) << "the frame rows stay";

  // No time has passed since the switch, so this shows that new pieces follow the current tab and
  // not the card that is still in front.
  set->AddTempCommandText(Codes("[ R ]"), true);
  // Returns one program per column in the order PROGRAM, A, B. B comes back empty because the
  // switch to A cleared its D.
  const std::vector<CommandPanel::Codes> programs = set->SaveTempCommand();
  EXPECT_EQ(programs, (std::vector<CommandPanel::Codes>{Codes("L"), Codes("[ R ]"), Codes("")}));
}

TEST_F(ColumnSetTest, EachStageShowsTheColumnsAndButtonsItUses) {
  struct Case {
    Stage stage;
    bool a, b, buttons;
  };
  // In these rows the buttons appear wherever the A column does, while B joins only from IF_4 on.
  const Case cases[] = {
      {Stage::SEQUENCE_1, false, false, false}, {Stage::LOOP_3, false, false, false},
      {Stage::IF_1, true, false, true},         {Stage::IF_2, true, false, true},
      {Stage::IF_3, true, false, true},         {Stage::IF_4, true, true, true},
      {Stage::JUMP_1, true, true, true},        {Stage::MIXED_7, true, true, true},
  };
  for (const Case& c : cases) {
    set->UpdateTabVisible(c.stage);
    const std::string stage(EnumCommon::Name(c.stage));
    EXPECT_EQ(Active("CommandPanelTab/Columns/ProgramColumn"), true) << stage;
    EXPECT_EQ(Active("CommandPanelTab/Columns/AColumn"), c.a) << stage;
    EXPECT_EQ(Active("CommandPanelTab/Columns/BColumn"), c.b) << stage;
    EXPECT_EQ(Active("UI/Game/ABButtons"), c.buttons) << stage;

    // Leaving shot mode brings the buttons back only where the stage has button programs.
    ApplicationGlobal::tempStage = c.stage;
    // Neither state change takes a stage, so the global set just above has to agree with the row.
    set->ToShotState();
    EXPECT_FALSE(Active("UI/Game/ABButtons")) << stage;
    set->ToGameState(0.4f);
    EXPECT_EQ(Active("UI/Game/ABButtons"), c.buttons) << stage;
  }
}

TEST_F(ColumnSetTest, OnTheFirstConditionalStagesOnlyTheAButtonRisesAtTheBButtonsPlace) {
  // Both places must be read before the first intro, since IF_2 moves the A button to the B
  // button's place.
  const Vector2 aHome = RectAt("ABButtons/AButton")->anchoredPosition();
  const Vector2 bHome = RectAt("ABButtons/BButton")->anchoredPosition();
  struct Case {
    Stage stage;
    bool b;
    Vector2 aAt;
  };
  // IF_2 runs first, so the IF_5 pass also proves that the A button returns to its own place after
  // having been moved.
  for (const Case& c : {Case{Stage::IF_2, false, bHome}, Case{Stage::IF_5, true, aHome}}) {
    ApplicationGlobal::tempStage = c.stage;
    set->ToDefaultState();
    EXPECT_FLOAT_EQ(RectAt("UI/Game/CommandPanelTab")->anchoredPosition().x, -1600);
    int arrived = 0;
    set->StartIntroAnimation([&] { ++arrived; });
    EXPECT_FALSE(Active("UI/Game/CommandPanelTab/GamePlayButton"));
    // Read before any time passes, so this is the start of the rise, 30 units below the resting
    // place.
    EXPECT_EQ(RectAt("ABButtons/AButton")->anchoredPosition(), c.aAt - Vector2(0, 30));
    EXPECT_EQ(Active("ABButtons/BButton"), c.b);
    Seconds(1);
    // A counter rather than a flag, so a callback that ran twice would fail too.
    EXPECT_EQ(arrived, 1);
    EXPECT_FLOAT_EQ(RectAt("UI/Game/CommandPanelTab")->anchoredPosition().x, 0);
    EXPECT_EQ(RectAt("ABButtons/AButton")->anchoredPosition(), c.aAt);
    EXPECT_FLOAT_EQ(Get<Image>("ABButtons/AButton")->color().a, 1);

    set->StartOutroAnimation();
    Seconds(1);
    EXPECT_FLOAT_EQ(RectAt("UI/Game/CommandPanelTab")->anchoredPosition().x, -1600);
    EXPECT_FALSE(Active("ABButtons/AButton"));
    EXPECT_EQ(RectAt("ABButtons/AButton")->anchoredPosition(), c.aAt) << "put back where the slide started";
  }
}

TEST_F(ColumnSetTest, ATapOnAnyColumnSwitchesAllThreeViews) {
  // Raises the column's event directly, with the column as sender, so this covers the set's
  // handling and not the touch itself. The second tap comes from another column and still flips
  // the shared mode back.
  Column(1)->OnPanelClick.Invoke(Column(1));
  EXPECT_FALSE(set->isActionMode);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Column(i)->isActionMode) << i;
  Column(2)->OnPanelClick.Invoke(Column(2));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Column(i)->isActionMode) << i;
}

TEST_F(ColumnSetTest, ClicksAreRelayedWithTheirSenders) {
  std::vector<std::pair<std::string, Component*>> heard;
  auto listen = [&](PanelEvent& event, const std::string& name) {
    // The name is copied into the handler because the handler outlives this call's argument.
    event.Add([&heard, name](Component* sender) { heard.emplace_back(name, sender); });
  };
  listen(set->OnPlayButtonClick, "play");
  listen(set->OnShotClick, "shot");
  listen(set->OnAButtonClick, "A");
  listen(set->OnBButtonClick, "B");
  listen(set->OnShotOkButtonClick, "ok");
  listen(set->OnShotCancelButtonClick, "cancel");
  listen(set->OnShotShutterButtonClick, "shutter");
  listen(set->OnRemoveButtonClick, "remove");
  listen(set->OnShutterBarShown, "shown");

  set->EnablePlay(false);
  set->gamePlayButton->Press();
  EXPECT_FALSE(Active("CommandPanelTab/GamePlayButton")) << "the play button hides itself";
  Column(0)->shotButton->Press();
  set->aButton->Press();
  set->bButton->Press();
  // The set has not entered its shot state yet, so the test shows these buttons itself before
  // pressing them.
  set->ShotOkButton->gameObject()->SetActive(true);
  set->ShotOkButton->Press();
  set->ShotCancelButton->gameObject()->SetActive(true);
  set->ShotCancelButton->Press();
  set->GetShutterBar()->buttonProgram->gameObject()->SetActive(true);
  set->GetShutterBar()->buttonProgram->Press();
  set->GetShutterBar()->removeButton->Press();
  set->ToShotState();
  // The ninth event, "shown", arrives only through the shot state, so it must come last in the
  // list.
  Seconds(0.5f);
  // Shot, A and B clicks carry the pressed button as sender; the rest carry the set, whichever
  // child was pressed.
  const std::vector<std::pair<std::string, Component*>> expected = {
      {"play", set},   {"shot", Column(0)->shotButton.get()}, {"A", set->aButton.get()}, {"B", set->bButton.get()},
      {"ok", set},     {"cancel", set},                       {"shutter", set},          {"remove", set},
      {"shown", set}};
  EXPECT_EQ(heard, expected);
  // It was made active by hand above, so its press or the shot state has hidden it again.
  EXPECT_FALSE(Active("UI/Game/ShotOkButton"));
  EXPECT_FALSE(set->GetShutterBar()->buttonProgram->interactable()) << "the shutter waits for a shot";
}

TEST_F(ColumnSetTest, TheShutterShowsThePlusShotWhenTheColumnHoldsAProgram) {
  set->UpdateShotButton();
  EXPECT_FALSE(set->GetShutterBar()->plusMode());
  // The program goes into the model and not into the column's own lists; UpdateShotButton has to
  // find it there.
  VexbitModel::Instance().setProgramCommands(Codes("R"));
  set->UpdateShotButton();
  EXPECT_TRUE(set->GetShutterBar()->plusMode());
  set->ShowTab(1, 0.2f);
  // The answer follows the current tab, which has already changed although the A card is not
  // raised yet.
  set->UpdateShotButton();
  EXPECT_FALSE(set->GetShutterBar()->plusMode()) << "the A column holds none";
}

TEST_F(ColumnSetTest, TheBackColumnsTabHandlesTakeATap) {
  ApplicationGlobal::tempStage = Stage::IF_4;
  set->UpdateTabVisible(Stage::IF_4);
  set->Reset();
  set->ToGameState(0.4f);
  // Lets the 0.4 s change to the game state finish before the first tap.
  Seconds(0.5f);
  for (int target : {1, 2}) {
    const std::string handle = std::string(target == 1 ? "AColumn" : "BColumn") + "/DeactiveTab/Tab";
    ASSERT_TRUE(engine_->TapObject(handle)) << handle;
    Seconds(0.6f);
    EXPECT_EQ(Front(), target) << handle;
    // The tab values 0, 1, 2 match the column indices, so one target number serves both checks.
    EXPECT_EQ(static_cast<int>(set->currentTabState.Value()), target) << handle;
    // Brings PROGRAM back to the front so that the next target is again a back column with its
    // handle showing.
    set->ShowTab(0, 0.2f);
    Seconds(0.6f);
  }
}

TEST_F(ColumnSetTest, TheLabelBesideTheColumnsShowsTheStageNumber) {
  set->UpdateText(Stage::LOOP_3);
  const Image* label = Get<Image>("CommandPanelTab/StageName");
  ASSERT_NE(label->sprite(), nullptr);
  // The picture is identified by its texture's name, which equals the stage's name.
  EXPECT_EQ(label->sprite()->texture()->name(), "LOOP_3");
}

}  // namespace
