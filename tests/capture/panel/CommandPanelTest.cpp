// One command column: icons and loop blocks, script lines, the provisional and committed layers, the run
// highlight, the states' scroll areas and the tap on the scroll area.
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "capture/panel/CommandPanel.h"
#include "capture/panel/CommandText.h"
#include "capture/panel/PanelCode.h"
#include "core/channels/VexbitLetters.h"
#include "core/ui/BaseButton.h"
#include "engine/input/InputInjector.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using Tab = StateModel::TabState;

// These tests drive one column on its own, without initialising the column set around it. Column
// builds the panel and prepares the chosen column; a test then feeds it programs or state changes
// and reads back script rows, icon objects and opacities through the static helpers. The program,
// its icon objects and its script lines are parallel lists, so one index names the same piece in
// all three, and the run highlight relies on that.
class ColumnTest : public PanelScene {
 protected:
  // Builds the panel and sets one column up as the column set would.
  CommandPanel* Column(Tab tab) {
    Build();
    // The order must match the numeric values of TabState, which index this array.
    const char* names[] = {"ProgramColumn", "AColumn", "BColumn"};
    CommandPanel* panel = Get<CommandPanel>(std::string("Columns/") + names[static_cast<int>(tab)]);
    // Assigned before Init and before any program arrives, because the tab decides the script's
    // shape: A and B get onPress frame rows, PROGRAM gets none.
    panel->tabState = tab;
    panel->Init();
    return panel;
  }
  static CommandPanel::Codes Codes(const std::string& letters) { return *VexbitLetters::Read(letters); }

  // The lines of the script view, top to bottom, frame rows included.
  static std::vector<std::string> Lines(CommandPanel* panel) {
    std::vector<std::string> out;
    Transform* rows = panel->scriptContainer.get();
    for (int i = 0; i < rows->childCount(); ++i) {
      // Relies on each row, frame rows included, having a child named Label that carries the text.
      Transform* label = rows->GetChild(i)->Find("Label");
      out.push_back(label->gameObject()->GetComponent<Text>()->text());
    }
    return out;
  }
  // This opacity tells provisional pieces from committed ones; the run highlight dims the
  // picture's own colour instead, which PictureAlpha reads.
  static float GroupAlpha(GameObject* o) { return o->GetComponent<CanvasGroup>()->alpha(); }
  static float PictureAlpha(GameObject* o) {
    // A loop block carries its picture on itself, while other icons carry it on their Bg child.
    if (o->name().find("LoopCode") != std::string::npos) return o->GetComponent<Image>()->color().a;
    return o->transform()->Find("Bg")->gameObject()->GetComponent<Image>()->color().a;
  }
  static std::vector<bool> Selected(CommandPanel* panel) {
    std::vector<bool> out;
    // Holds the program's own lines only. Frame rows are not in this list, so a button column with
    // the program R yields one entry.
    for (const Ref<CommandText>& line : panel->_currentScriptList) out.push_back(line->selected());
    return out;
  }
};

TEST_F(ColumnTest, ScriptLinesFollowTheColumnAndTheLoops) {
  struct Case {
    Tab tab;
    const char* program;
    std::vector<std::string> lines;
  };
  // Indentation has one level for the onPress frame and one for being inside a loop, and loops do
  // not add up: in "[ R [ U ] L" the second while starts at the margin and L is back there after a
  // single end. An unclosed loop gets no brace added, and a stray loop end prints its brace
  // without pulling the next line below the base level.
  const Case cases[] = {
      {Tab::PROGRAM, "[ R ]", {"while (true) {", "  x = x + 1;", "}"}},
      {Tab::A, "[ R ]", {"if (onPress()) {", "  while (true) {", "    x = x + 1;", "  }", "}"}},
      {Tab::B, "", {"if (onPress()) {", "}"}},
      {Tab::PROGRAM, "", {}},
      {Tab::PROGRAM, "[ U", {"while (true) {", "  y = y + 1;"}},
      {Tab::PROGRAM, "U D L R", {"y = y + 1;", "y = y - 1;", "x = x - 1;", "x = x + 1;"}},
      {Tab::PROGRAM, "[ R [ U ] L", {"while (true) {", "  x = x + 1;", "while (true) {", "  y = y + 1;", "}",
                                    "x = x - 1;"}},
      {Tab::B, "] D", {"if (onPress()) {", "  }", "  y = y - 1;", "}"}},
  };
  for (const Case& c : cases) {
    // Gives each row a fresh engine and scene, so no lines carry over from the previous row. The
    // framework's own TearDown still runs after the loop, when engine_ is already empty and
    // resetting it does nothing.
    SetUp();
    CommandPanel* panel = Column(c.tab);
    panel->SetCommand(Codes(c.program), true);
    EXPECT_EQ(Lines(panel), c.lines) << c.program;
    EXPECT_EQ(panel->_currentVexbitList, Codes(c.program)) << c.program;
    // Holds even with loop ends, which have a script line but only an empty entry among the icons.
    EXPECT_EQ(panel->_currentActionList.size(), panel->_currentScriptList.size()) << c.program;
    TearDown();
  }
}

TEST_F(ColumnTest, ALoopBlockHoldsItsBodyAndTheListsStayAligned) {
  CommandPanel* panel = Column(Tab::PROGRAM);
  panel->AddTempCommand(Codes("[ R ] U"), true);
  // Index 0 is the block, 1 the R inside it, 2 the loop end and 3 the U after it. The empty slot
  // at 2 keeps U at the index it has in the program.
  ASSERT_EQ(panel->_tempActionList.size(), 4u);
  GameObject* block = panel->_tempActionList[0].get();
  GameObject* inner = panel->_tempActionList[1].get();
  ASSERT_TRUE(block && inner);
  EXPECT_EQ(panel->_tempActionList[2].get(), nullptr) << "a loop end has no object";
  EXPECT_NE(block->name().find("LoopCode"), std::string::npos);
  EXPECT_TRUE(block->GetComponent<PanelCode>()->isLoop());
  EXPECT_EQ(inner->transform()->parent(), block->transform()->Find("Body"));
  EXPECT_NE(inner->name().find(":InnerLoop"), std::string::npos);
  EXPECT_TRUE(inner->GetComponent<PanelCode>()->inLoop());
  // The placeholder gives way as soon as the body holds an icon.
  EXPECT_FALSE(block->transform()->Find("Body/PlaceHolder")->gameObject()->activeSelf());
  EXPECT_EQ(inner->GetComponent<PanelCode>()->_type, GameViewUtil::Vexbit::TRINDLE_RIGHT);

  // Provisional pieces are faded; inner icons sit inside a block that is already faded.
  EXPECT_FLOAT_EQ(GroupAlpha(block), 0.6f);
  // Nested group opacities multiply, so 0.6 here as well would draw the icon at 0.36.
  EXPECT_FLOAT_EQ(GroupAlpha(inner), 1);
  EXPECT_FLOAT_EQ(GroupAlpha(panel->_tempActionList[3].get()), 0.6f);

  panel->SaveTempCommand(true);
  EXPECT_TRUE(panel->_tempActionList.empty());
  for (const Ref<GameObject>& o : panel->_currentActionList) {
    // Loop ends have an empty entry in this list.
    if (!o) continue;
    EXPECT_FLOAT_EQ(GroupAlpha(o.get()), 1);
    EXPECT_FLOAT_EQ(o->transform()->localScale().x, 0.7f) << "each new piece gets the attention once";
  }
  // Lets the first attention animation finish, so that a scale other than 1 below could only come
  // from the second save.
  Seconds(0.5f);
  panel->AddTempCommand(Codes("D"), true);
  panel->SaveTempCommand(true);
  // The pointer was taken while the block was provisional; saving moves the same object to the
  // committed list instead of making a new one.
  EXPECT_FLOAT_EQ(block->transform()->localScale().x, 1) << "pieces committed earlier are left alone";
  EXPECT_EQ(panel->_currentVexbitList, Codes("[ R ] U D"));
}

TEST_F(ColumnTest, ANewShotReplacesOnlyTheProvisionalLayerAndTheFrameRowsStay) {
  CommandPanel* panel = Column(Tab::A);
  panel->SetCommand(Codes("U"), true);
  panel->AddTempCommand(Codes("R R"), true);
  panel->AddTempCommand(Codes("L"), true);
  // L takes the place of both R pieces, the committed U stays, and the footer remains the last
  // row.
  EXPECT_EQ(Lines(panel), (std::vector<std::string>{"if (onPress()) {", "  y = y + 1;", "  x = x - 1;", "}"}));
  panel->RemoveTempCommand();
  EXPECT_EQ(Lines(panel), (std::vector<std::string>{"if (onPress()) {", "  y = y + 1;", "}"}));
  // Only the committed U is left, and the removed icons are gone from the container at once.
  EXPECT_EQ(panel->actionContainer->childCount(), 1);
  // Unlike RemoveTempCommand, this takes the committed program and the frame rows away too.
  panel->ClearCommandText();
  EXPECT_TRUE(Lines(panel).empty());
  EXPECT_TRUE(panel->_currentVexbitList.empty());
}

TEST_F(ColumnTest, AProvisionalBatchPopsInWithOneCodeSoundPerObject) {
  CommandPanel* panel = Column(Tab::PROGRAM);
  // The play count keeps growing, so the checks compare against this starting value.
  const int before = Plays("code");
  // The flag is true to place pieces at once; false plays the pop-in with its sounds.
  panel->AddTempCommand(Codes("[ R ] U"), false);
  EXPECT_EQ(Plays("code"), before + 1) << "the first at once";
  EXPECT_FLOAT_EQ(panel->_tempActionList[0]->transform()->localScale().x, 0);
  // Each step of 0.07 s covers exactly one further object, which pins the spacing of the batch as
  // well as its total.
  Seconds(0.07f);
  EXPECT_EQ(Plays("code"), before + 2);
  Seconds(0.07f);
  EXPECT_EQ(Plays("code"), before + 3) << "three objects, the loop end has none";
  // Waits well past the batch, so a late fourth sound for the loop end would be caught.
  Seconds(0.5f);
  EXPECT_EQ(Plays("code"), before + 3);
  EXPECT_FLOAT_EQ(panel->_tempActionList[3]->transform()->localScale().x, 1);

  panel->AddTempCommand(Codes("U D"), true);
  Seconds(0.3f);
  EXPECT_EQ(Plays("code"), before + 3) << "no sound without the animation";
}

TEST_F(ColumnTest, TheRunLightsThePieceItsBlockAndItsLine) {
  CommandPanel* panel = Column(Tab::PROGRAM);
  // Index 0 is U, 1 the loop block, 2 the R inside it and 3 the loop end.
  panel->SetCommand(Codes("U [ R ]"), true);
  auto& icons = panel->_currentActionList;
  panel->ReadyExecute();
  for (const Ref<GameObject>& o : icons) {
    if (!o) continue;
    EXPECT_FLOAT_EQ(PictureAlpha(o.get()), 0.2f);
  }

  // The inner icon and the block that holds it are lit, the rest dimmed; lines passed stay selected.
  panel->ExecuteAction(0);
  // Jumps from 0 to 2 on purpose. The block's own index is never run, yet its picture must light
  // because it holds R.
  panel->ExecuteAction(2);
  EXPECT_FLOAT_EQ(PictureAlpha(icons[2].get()), 1);
  EXPECT_FLOAT_EQ(PictureAlpha(icons[1].get()), 1);
  EXPECT_FLOAT_EQ(PictureAlpha(icons[0].get()), 0.2f);
  EXPECT_EQ(Selected(panel), (std::vector<bool>{true, false, true, false}));

  // The loop end as the final entry dims every icon.
  panel->ExecuteAction(3);
  for (const Ref<GameObject>& o : icons) {
    if (!o) continue;
    EXPECT_FLOAT_EQ(PictureAlpha(o.get()), 0.2f);
  }
  EXPECT_EQ(Selected(panel), (std::vector<bool>{true, false, true, true}));

  // Outside the program nothing changes.
  for (int index : {-1, 4, 99}) {
    // The program has four entries, so valid indices run from 0 to 3; these lie below, just past
    // and far past that range.
    panel->ExecuteAction(index);
    EXPECT_EQ(Selected(panel), (std::vector<bool>{true, false, true, true})) << index;
  }
  panel->RestoreScriptColor();
  EXPECT_EQ(Selected(panel), (std::vector<bool>{false, false, false, false}));
}

TEST_F(ColumnTest, OnAButtonColumnTheFrameLinesLightWhateverTheIndex) {
  CommandPanel* panel = Column(Tab::B);
  panel->SetCommand(Codes("R"), true);
  // Index 7 lies far outside this one-piece program, so the frame rows cannot depend on a valid
  // index.
  panel->ExecuteAction(7);
  for (const char* frame : {"PressHeader", "PressFooter"}) {
    Transform* label = panel->scriptContainer->Find(std::string(frame) + "/Label");
    ASSERT_NE(label, nullptr) << frame;
    EXPECT_TRUE(label->gameObject()->GetComponent<CommandText>()->selected()) << frame;
  }
  EXPECT_EQ(Selected(panel), (std::vector<bool>{true})) << "a new line starts selected";
}

TEST_F(ColumnTest, TheStatesSizeTheColumnAndItsScrollArea) {
  CommandPanel* panel = Column(Tab::PROGRAM);
  EXPECT_FLOAT_EQ(panel->panelDefaultHeight, 1040);
  EXPECT_FLOAT_EQ(panel->panelOpenHeight, 1440);
  RectTransform* column = RectAt("Columns/ProgramColumn");
  RectTransform* scroll = RectAt("ProgramColumn/Scroll View");
  // The lambdas in the table capture nothing, so they convert to this plain function pointer.
  struct Step {
    void (*enter)(CommandPanel*);
    float height;
    float scrollBottom;
  };
  // The steps run in order on one panel, so each also has to undo the one before. In the run state
  // the scroll area's bottom edge rises by 400, exactly what the column gains in height (1440 -
  // 1040).
  const Step steps[] = {
      {[](CommandPanel* p) { p->ToShotState(); }, 1440, 662},
      {[](CommandPanel* p) { p->ToGameState(0.4f); }, 1040, 0},
      {[](CommandPanel* p) { p->ToGamePlayState(); }, 1440, 400},
  };
  for (const Step& step : steps) {
    step.enter(panel);
    // Outlasts the 0.4 s change to the game state.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(column->sizeDelta().y, step.height);
    EXPECT_FLOAT_EQ(column->sizeDelta().x, 804);
    EXPECT_FLOAT_EQ(scroll->offsetMin().y, step.scrollBottom);
  }
  panel->ToDefaultState();
  // Read at once, without waiting: the default state places the column directly, shifted left by
  // more than its width of 804.
  EXPECT_FLOAT_EQ(column->anchoredPosition().x, -920);
}

TEST_F(ColumnTest, WhileShootingTheNewestPiecesStayInView) {
  CommandPanel* panel = Column(Tab::PROGRAM);
  RectTransform* content = panel->scrollView->content();
  panel->ToShotState();
  panel->UpdateScrollBarPosition(1000);
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0)) << "content that fits does not scroll";
  // The argument is the content's height. While shooting, 1440 - 262 = 1178 units fit, so 1000
  // does not scroll and 1478 scrolls by the 300 that stick out.
  panel->UpdateScrollBarPosition(1440 - 262 + 300);
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 300));
  panel->ToGameState(0.4f);
  // Far longer than the view, yet outside the shot state the content goes back to the top.
  panel->UpdateScrollBarPosition(5000);
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
}

TEST_F(ColumnTest, ATapOnTheScrollAreaTogglesTheViewButADragDoesNot) {
  CommandPanel* panel = Column(Tab::PROGRAM);
  int clicks = 0;
  panel->OnPanelClick.Add([&](Component* sender) {
    EXPECT_EQ(sender, panel);
    ++clicks;
  });
  panel->ToGameState(0.4f);
  panel->ShowTab();
  // The column must have finished sliding in before its scroll area can be tapped on screen.
  Seconds(0.5f);
  ASSERT_TRUE(engine_->TapObject("ProgramColumn/Scroll View"));
  engine_->RunFrames(2);
  EXPECT_EQ(clicks, 1);
  Vector2 centre;
  ASSERT_TRUE(RectTransformUtility::ScreenCenterOf("ProgramColumn/Scroll View", centre));
  // The limit is a physical distance, so it is worked out from the screen's density. At 200 dpi it
  // would be 20 pixels, making the two drags below 21 and 18 pixels long.
  const float tenthOfAnInch = Screen::dpi() * 0.1f;
  InputInjector::Drag(centre, centre + Vector2(0, tenthOfAnInch + 1), 0.2f);
  // Covers the 0.2 s drag and its release, after which a click would have been counted.
  Seconds(0.5f);
  EXPECT_EQ(clicks, 1) << "a press that moved 0.1 inch is a drag";
  InputInjector::Drag(centre, centre + Vector2(0, tenthOfAnInch - 2), 0.2f);
  Seconds(0.5f);
  EXPECT_EQ(clicks, 2) << "a shorter move is still a tap";

  panel->SetScriptMode();
  EXPECT_TRUE(panel->scriptContainer->gameObject()->activeSelf());
  EXPECT_FALSE(panel->actionContainer->gameObject()->activeSelf());
  EXPECT_TRUE(panel->scriptCloseButton->activeSelf());
  EXPECT_EQ(panel->GetComponent<Image>()->sprite(), panel->scriptViewBg);
  panel->SetActionMode();
  EXPECT_EQ(panel->GetComponent<Image>()->sprite(), panel->actionViewBg);
}

TEST_F(ColumnTest, ALeftInsetWidensTheColumnAndMovesItsTabsAndScrollArea) {
  // 88 pixels on a 1280-pixel screen whose canvas is 2560 units wide.
  Screen::SetSafeArea(::Rect(88, 0, 1280 - 88, 720));
  // The inset has to be in force before Init, which derives the widths and offsets from it.
  Screen::ApplyPending();
  Build();
  engine_->RunFrames(1);
  CommandPanel* panel = Get<CommandPanel>("Columns/AColumn");
  // Taken before Init, while the objects still have their authored places.
  const float tabX = RectAt("AColumn/DeactiveTab/Tab")->anchoredPosition().x;
  const float scrollWidth = RectAt("AColumn/Scroll View")->sizeDelta().x;
  panel->Init();
  // Canvas units, not pixels: 88 * 2560 / 1280 = 176.
  EXPECT_FLOAT_EQ(panel->safeLeft, 176);
  EXPECT_FLOAT_EQ(RectAt("Columns/AColumn")->sizeDelta().x, 804 + 176);
  EXPECT_FLOAT_EQ(RectAt("AColumn/DeactiveTab/Tab")->anchoredPosition().x, tabX + 176);
  // The same starting x serves both handles, because the front and back looks are authored at the
  // same place.
  EXPECT_FLOAT_EQ(RectAt("AColumn/ActiveTab/Tab")->anchoredPosition().x, tabX + 176);
  // The scroll area starts half the inset in and ends at the widened column's right edge, where the tabs start.
  const RectTransform* scroll = RectAt("AColumn/Scroll View");
  // Half of 176 canvas units; that it equals the inset in pixels comes only from the canvas scale
  // of 2.
  EXPECT_FLOAT_EQ(scroll->offsetMin().x, 88);
  // Left edge plus width gives the right edge. With the left edge at 88, the area itself grows by
  // just 88, not by the full 176.
  EXPECT_FLOAT_EQ(scroll->offsetMin().x + scroll->rect().width, scrollWidth + 176);
  EXPECT_FLOAT_EQ(RectAt("AColumn/DeactiveTab/Tab")->anchoredPosition().x, 804 + 176);
}

TEST_F(PanelScene, AColumnOutsideAScaledCanvasWarnsAndStaysAsAuthored) {
  CommandPanel* panel = nullptr;
  engine_->LoadScene([&] {
    // Placed without a parent and without calling Build, so there is no canvas above the column to
    // take a scale from.
    GameObject* column = UiParts::Placed("Column", nullptr, Vector2(0, 1), Vector2(0, 1), Vector2(0, 0),
                                         Vector2(804, 1040));
    panel = column->AddComponent<CommandPanel>();
  });
  panel->Init();
  EXPECT_TRUE(LogSink::Contains("no CanvasScaler above Column"));
  // Init gives up on the sizing but leaves the object usable, at exactly the size it was created
  // with.
  EXPECT_EQ(UiParts::Rect(panel->gameObject())->sizeDelta(), Vector2(804, 1040));
}

}  // namespace
