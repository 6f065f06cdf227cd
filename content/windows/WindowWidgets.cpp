/*
 * Supplies the building blocks shared by the modal windows, from plain backdrops and buttons to
 * star captions, sparkles, the certificate and the course graphs. The builders create child
 * objects under a given parent, attach the matching component and store the children in its
 * reference fields, so callers get a wired widget back. Larger widgets are composed from smaller
 * ones: the graph content holds three course graphs, and each of those includes a sparkle.
 */
#include <string>

#include "content/UiParts.h"
#include "content/windows/WindowParts.h"
#include "core/ui/BaseButton.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/windows/CompleteStar.h"
#include "screens/windows/LearningLevelGraph.h"
#include "screens/windows/LearningLevelGraphContent.h"
#include "screens/windows/Master.h"
#include "screens/windows/StarText.h"
#include "screens/windows/StarUI.h"

namespace WindowParts {

using namespace UiParts;

namespace {
constexpr Vector2 kCaptionSize{900, 80};
constexpr Color kGold{1, 0.84f, 0.2f, 1};
constexpr Color kBronze{0.8f, 0.5f, 0.2f, 1};
constexpr Color kSilver{0.75f, 0.75f, 0.8f, 1};
constexpr Color kEmptyMedal{0.4f, 0.4f, 0.4f, 1};

// Both captions of a star widget use the same size and texture folder; the object name is the only
// difference set here.
GameObject* CaptionImage(const std::string& name, Transform* parent) {
  GameObject* caption = CentredPicture(name, parent, Vector2(0, 0), kCaptionSize);
  caption->AddComponent<StarText>()->resourocePath = "Texture/StarText/";
  return caption;
}

// Builds one course row, with the bar on the left and three medal places on the right. The bar
// spans x -700 to 300. The medals, 140 wide and 160 apart, begin at 330 and end at 790, just
// inside the 1600-wide track.
LearningLevelGraph* CourseGraph(const std::string& name, Transform* parent, float y) {
  GameObject* root = Placed(name, parent, kCentre, kCentre, Vector2(0, y), Vector2(1600, 200));
  Transform* t = root->transform();
  // The course row's own picture is the empty track the bar fills.
  AddImage(root, false, Color(1, 1, 1, 0.3f));
  auto* graph = root->AddComponent<LearningLevelGraph>();
  GameObject* bar = CentredPicture("Bar", t, Vector2(-200, 0), Vector2(1000, 60), true, Color(0.3f, 0.7f, 1, 1));
  auto* fill = bar->GetComponent<Image>();
  // The Filled type is what makes the fill amount clip the picture horizontally; at 0 the bar
  // starts out empty.
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  const struct {
    const char* off;
    const char* on;
    float x;
    Color color;
  } medals[] = {{"BronzOff", "Bronz", 400, kBronze}, {"SilverOff", "Silver", 560, kSilver},
                {"GoldOff", "Gold", 720, kGold}};
  // Off pictures take the even slots and earned ones the odd slots, so silver (i = 1) fills slots
  // 2 and 3. The assignments below rely on the table keeping its bronze, silver, gold order.
  GameObject* made[6] = {};
  for (int i = 0; i < 3; ++i) {
    // The grey picture starts visible and the coloured one hidden at the same place, so a new row
    // shows no medal as earned.
    made[2 * i] = CentredPicture(medals[i].off, t, Vector2(medals[i].x, 0), Vector2(140, 140), true, kEmptyMedal);
    made[2 * i + 1] = CentredPicture(medals[i].on, t, Vector2(medals[i].x, 0), Vector2(140, 140), false,
                                     medals[i].color);
  }
  graph->bronzOff = MakeRef(made[0]);
  graph->bronz = MakeRef(made[1]);
  graph->silverOff = MakeRef(made[2]);
  graph->silver = MakeRef(made[3]);
  graph->goldOff = MakeRef(made[4]);
  graph->gold = MakeRef(made[5]);
  graph->bar = MakeRef(fill);
  // Starts centred on the bronze medal at x 400 and, being 200 wide, reaches 30 past it on either
  // side.
  graph->medalGet = MakeRef(Sparkle("MedalGet", t, Vector2(400, 0), Vector2(200, 200)));
  return graph;
}
}  // namespace

GameObject* Window(const std::string& name, Transform* parent, Color backdrop) {
  GameObject* window = Full(name, parent);
  // The image takes touches whatever its colour, so even a window with a clear backdrop blocks the
  // screen behind it.
  AddImage(window, true, backdrop);
  window->AddComponent<CanvasGroup>();
  window->SetActive(false);
  return window;
}

BaseButton* CentredButton(const std::string& name, Transform* parent, Vector2 position, Vector2 size, bool active) {
  return AddButton(Placed(name, parent, kCentre, kCentre, position, size, active));
}

GameObject* CentredPicture(const std::string& name, Transform* parent, Vector2 position, Vector2 size, bool active,
                           Color color) {
  GameObject* picture = Placed(name, parent, kCentre, kCentre, position, size, active);
  AddImage(picture, false, color);
  return picture;
}

StarUI* StarCaption(const std::string& name, Transform* parent, Vector2 position) {
  GameObject* root = Placed(name, parent, kCentre, kCentre, position, kCaptionSize);
  root->AddComponent<CanvasGroup>();
  auto* caption = root->AddComponent<StarUI>();
  // Both captions lie on the same spot and start active; nothing here chooses between them.
  caption->txt = MakeRef(CaptionImage("Txt", root->transform()));
  caption->complete = MakeRef(CaptionImage("Complete", root->transform()));
  return caption;
}

CompleteStar* Sparkle(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
  GameObject* root = Placed(name, parent, kCentre, kCentre, position, size);
  Transform* t = root->transform();
  auto* star = root->AddComponent<CompleteStar>();
  star->baseStar = MakeRef(Picture("BaseStar", t));
  star->onStar = MakeRef(CentredPicture("OnStar", t, Vector2(0, 0), size, true, kGold));
  GameObject* particle = Full("Particle", t);
  star->particle = MakeRef(particle->AddComponent<ParticleSystem>());
  // Only the root is switched off; OnStar keeps its own active flag.
  root->SetActive(false);
  return star;
}

Master* Certificate(Transform* parent) {
  GameObject* root = Full("Master", parent);
  Transform* t = root->transform();
  AddImage(root, true, Color(0, 0, 0, 0.8f));
  auto* master = root->AddComponent<Master>();
  master->bg1 = MakeRef(Picture("Bg1", t));
  master->contnet = MakeRef(CentredPicture("Content", t, Vector2(0, 0), Vector2(1800, 1200)));
  // The two papers share position and size, and only the first starts active, so one can replace
  // the other without moving anything.
  master->paper1 = MakeRef(CentredPicture("Paper1", t, Vector2(0, 0), Vector2(1600, 1100), true, kGold));
  master->paper2 = MakeRef(CentredPicture("Paper2", t, Vector2(0, 0), Vector2(1600, 1100), false, kSilver));
  // Pinned to the bottom-right corner, 40 in from both edges, so it follows the corner at any
  // screen size.
  master->skipButton =
      MakeRef(AddButton(Placed("SkipButton", t, Vector2(1, 0), Vector2(1, 0), Vector2(-40, 40), Vector2(300, 120))));
  root->SetActive(false);
  return master;
}

LearningLevelGraphContent* GraphContent(Transform* parent) {
  GameObject* root = Placed("Content", parent, kCentre, kCentre, Vector2(0, 0), Vector2(1800, 800));
  auto* content = root->AddComponent<LearningLevelGraphContent>();
  // Rows are 200 high and 240 apart, which leaves 40 between them; together they take 680 of the
  // 800 height.
  content->sequenceGraph = MakeRef(CourseGraph("SequenceGraph", root->transform(), 240));
  content->loopGraph = MakeRef(CourseGraph("LoopGraph", root->transform(), 0));
  content->ifGraph = MakeRef(CourseGraph("IfGraph", root->transform(), -240));
  return content;
}

}  // namespace WindowParts
