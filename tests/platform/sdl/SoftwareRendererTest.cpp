/*
 * Builds small scenes of canvases, cameras and boxes on a headless engine, draws them with the
 * software renderer and checks single pixels of the result. A test sets up its objects, calls
 * Render or RenderToPng, and then reads the surface through At, which takes canvas units from the
 * screen centre. On the 1280 x 720 screen the canvas spans 2560 x 1440 units, so a unit is half a
 * pixel. A change to the scene shows in the pixels only after the next render. Text checks depend
 * on an installed font and are skipped without it.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "SdlFixture.h"
#include "engine/log/Log.h"
#include "engine/media/Resources.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "platform/sdl/PlaceholderArt.h"
#include "platform/sim/Picture.h"

namespace {

// Scene objects take float colours while the surface returns 8-bit ones, so each colour is kept in
// both forms: the first set goes into a scene, the second is what a pixel is compared with.
const Color kRed(1, 0, 0), kGreen(0, 1, 0), kBlue(0, 0, 1), kWhite(1, 1, 1), kBlack(0, 0, 0);
const Color32 kRed32(255, 0, 0), kGreen32(0, 255, 0), kBlue32(0, 0, 255), kWhite32(255, 255, 255),
    kBlack32(0, 0, 0);

class SoftwareRendererTest : public SdlFixture {
 protected:
  // The base SetUp has to come first: it resets the UI module and creates the engine, and the
  // canvas made here must live in that fresh state.
  void SetUp() override {
    SdlFixture::SetUp();
    ui_ = RootCanvas("UI");
  }

  // Looks down at 55 degrees from 22 units up and 15 back. The middle of the view meets the ground
  // 22 / tan 55, about 15.4 units ahead, so near z = 0.4, close to the origin where the tiles are
  // laid. The rect is in fractions of the screen, and the default covers it all.
  static Camera* StageCamera(float depth, Rect rect = {0, 0, 1, 1}) {
    GameObject* go = GameObject::Create("MainCam");
    go->transform()->SetPosition({0, 22, -15});
    go->transform()->SetEulerAngles({55, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(80);
    cam->SetDepth(depth);
    cam->SetRect(rect);
    return cam;
  }

  // The sprite rectangle is in texels, so width by height from 0, 0 takes in the whole texture.
  static std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture2D> tex) {
    return Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                          Vector2(0, 0));
  }

  // A 2 x 2 texture: red bottom-left, green bottom-right, blue top-left, white top-right.
  static std::shared_ptr<Texture2D> Quadrants() {
    auto tex = std::make_shared<Texture2D>(2, 2);
    // Texels go row by row from the bottom, left to right: the first two are the lower row and the
    // last two the upper one.
    std::vector<Color32> px = {kRed32, kGreen32, kBlue32, kWhite32};
    tex->SetPixels32(px);
    tex->Apply();
    return tex;
  }

  // Reads the picture of the latest render, so a value from an earlier one must be copied out
  // before rendering again.
  Color32 At(Vector2 fromCentre) { return PixelAt(renderer_, fromCentre); }

  // Dark pixels (a black text on white) inside a surface rectangle.
  int DarkPixels(int x0, int y0, int x1, int y1) const {
    // The upper bounds are exclusive, so rectangles that share an edge count no pixel twice. The
    // red channel is enough because black text on white gives only greys.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (renderer_.surface().At(x, y).r < 128) ++n;
    return n;
  }

  // Set anew for each test in SetUp; the fixture never deletes it.
  RectTransform* ui_ = nullptr;
  // Built with the test object, before SetUp has run, and destroyed after TearDown has dropped the
  // engine. Its constructor and destructor therefore must not rely on a live engine.
  SoftwareRenderer renderer_;
};

TEST_F(SoftwareRendererTest, FixtureSceneMakesAPictureThatFollowsAMovedImage) {
  StageCamera(-1);
  // Five boxes 2 units wide, centred at x = -4, -2, 0, 2 and 4, touch each other and form one
  // strip from -5 to 5.
  for (int x = -2; x <= 2; ++x) {
    GameObject* tile = GameObject::Create("Normal_");
    tile->SetTag("Cube_Ground");
    tile->transform()->SetPosition({static_cast<float>(x) * 2, 0, 0});
    tile->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
  }
  Panel("Header", ui_, {0, 600}, {2560, 240}, Color(0.2f, 0.3f, 0.5f));
  Image* card = Panel("Card", ui_, {-800, 0}, {400, 300}, kWhite);
  card->SetSprite(SpriteOf(Resources::RegisterTexture("Texture/State/Title/Background", 64, 64)));
  Text* label = Box("Title", ui_, {0, 600}, {1200, 200})->gameObject()->AddComponent<Text>();
  label->SetText("vexbit");
  label->SetFontSize(120);
  label->SetAlignment(TextAnchor::MiddleCenter);

  // The card is hidden for one render to learn what the stage looks like at both places the card
  // will occupy. Without these samples the later checks could not tell the card from its
  // background.
  card->gameObject()->SetActive(false);
  renderer_.Render();
  Color32 stageLeft = At({-800, 0});
  Color32 stageRight = At({800, 0});
  card->gameObject()->SetActive(true);

  std::string first = headless_->persistentDataPath() + "/first.png";
  ASSERT_TRUE(renderer_.RenderToPng(first));
  std::string error;
  auto picture = Picture::LoadPng(first, error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 1280);
  EXPECT_EQ(picture->height, 720);
  std::set<uint32_t> colours;
  // Each pixel is four bytes. Red, green and blue are packed into one 24-bit number and alpha is
  // skipped, so the set counts distinct visible colours.
  for (size_t i = 0; i < picture->rgba.size(); i += 4)
    colours.insert(picture->rgba[i] << 16 | picture->rgba[i + 1] << 8 | picture->rgba[i + 2]);
  EXPECT_GT(colours.size(), 20u) << "sky, shaded tiles, panels, a placeholder with its label and a text";

  // RenderToPng leaves its picture on the surface, so At can read it without another Render.
  Color32 card32 = At({-800, 0});
  EXPECT_FALSE(Near(card32, stageLeft));

  // The move mirrors the card from x = -800 to 800, pixel columns 240 and 1040, which are the two
  // spots sampled while it was hidden.
  card->rectTransform()->SetAnchoredPosition({800, 0});
  std::string second = headless_->persistentDataPath() + "/second.png";
  ASSERT_TRUE(renderer_.RenderToPng(second));
  EXPECT_TRUE(Near(At({800, 0}), card32)) << "the card is drawn where it went";
  EXPECT_FALSE(Near(At({800, 0}), stageRight));
  EXPECT_TRUE(Near(At({-800, 0}), stageLeft)) << "and the stage shows where it was";
  auto moved = Picture::LoadPng(second, error);
  ASSERT_TRUE(moved) << error;
  // Comparing the decoded files shows that the second PNG holds the new picture too, not just the
  // surface in memory.
  EXPECT_NE(moved->rgba, picture->rgba);
}

TEST_F(SoftwareRendererTest, CamerasAndCanvasesInterleaveByDepth) {
  StageCamera(-1);
  // The window covers all but the left part of the screen, where the stage shows.
  Panel("Window", ui_, {340, 0}, {1880, 1440}, kRed);
  // The four layers sort as stage -1, UI 0, overlay 3 and second camera 5. Window spans x from
  // -600 to 1280 and Dim from -1250 to -950, so x = -800 is left to the stage.
  RectTransform* overlay = RootCanvas("Overlay", 3);
  Panel("Dim", overlay, {-1100, 0}, {300, 1440}, kGreen);
  Panel("Badge", overlay, {1100, 0}, {300, 300}, kGreen);
  // The right quarter of the screen is pixel columns 960 to 1280. Badge, at columns 1115 to 1265,
  // lies wholly inside it, so the draw order alone decides whether Badge is seen.
  Camera* wipe = StageCamera(5, Rect(0.75f, 0, 0.25f, 1));

  renderer_.Render();
  Color32 stage = At({-800, 500});
  EXPECT_TRUE(Near(At({0, 0}), kRed32)) << "the UI at 0 lies over the stage at -1";
  EXPECT_FALSE(Near(stage, kRed32));
  EXPECT_TRUE(Near(At({-1100, 0}), kGreen32)) << "the overlay at 3 lies over the stage";
  EXPECT_FALSE(Near(At({1100, 0}), kGreen32)) << "the camera at 5 lies over the overlay";

  // Depth 1 puts this camera between the UI at 0 and the overlay at 3. Two probes are then needed:
  // one on Badge, and one at y = 600, above Badge, where only the camera view and the red window
  // compete.
  wipe->SetDepth(1);
  renderer_.Render();
  EXPECT_TRUE(Near(At({1100, 0}), kGreen32)) << "at depth 1 the camera is under the overlay";
  EXPECT_FALSE(Near(At({1100, 600}), kRed32)) << "but still over the UI";
}

TEST_F(SoftwareRendererTest, CanvasScaleFollowsTheScreen) {
  Panel("Square", ui_, {0, 0}, {200, 200}, kRed);
  // Draws afresh on each call and counts the red pixels along the middle row. The square is the
  // only red thing, so the count is its width in pixels; each match adds 1.
  auto width = [this] {
    renderer_.Render();
    const RgbaSurface& s = renderer_.surface();
    int y = s.height() / 2, n = 0;
    for (int x = 0; x < s.width(); ++x) n += Near(s.At(x, y), kRed32);
    return n;
  };
  EXPECT_EQ(width(), 100) << "200 canvas units at 0.5 pixels a unit";

  // The new size must be applied and the canvases refreshed before the next draw. The width of
  // 2560 units then maps to 1920 pixels, 0.75 a unit, which makes the 200-unit square 150 pixels
  // wide.
  Screen::SetResolution(1920, 1080);
  Screen::ApplyPending();
  UiModule::RefreshCanvases();
  EXPECT_EQ(width(), 150);
  EXPECT_EQ(renderer_.surface().width(), 1920);
  EXPECT_EQ(renderer_.surface().height(), 1080);
}

TEST_F(SoftwareRendererTest, AlphaAndCanvasGroupsBlend) {
  Panel("Paper", ui_, {0, 0}, {2560, 1440}, kWhite);
  struct Case {
    const char* what;
    float imageAlpha;
    float groupAlpha;
    float innerGroupAlpha;
    int expectedGrey;
  };
  // Black ink over white leaves 255 * (1 - image alpha * outer group * inner group). For the two
  // half groups that is 255 * (1 - 0.25) = 191.25, hence 191; a single half gives 127.5, hence
  // 128.
  const Case cases[] = {
      {"opaque", 1, 1, 1, 0},
      {"half transparent image", 0.5f, 1, 1, 128},
      {"half transparent group", 1, 0.5f, 1, 128},
      {"groups multiply", 1, 0.5f, 0.5f, 191},
      {"hidden group", 1, 0, 1, 255},
  };
  // Boxes 200 wide stand 500 apart, at -1000, -500, 0, 500 and 1000, so none overlaps its
  // neighbour. The reading loop below must start and step the same way to hit their centres.
  float x = -1000;
  for (const Case& c : cases) {
    RectTransform* outer = Box(c.what, ui_, {x, 0}, {200, 200});
    outer->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(c.groupAlpha);
    RectTransform* inner = Box("Inner", outer, {0, 0}, {200, 200});
    inner->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(c.innerGroupAlpha);
    Image* ink = inner->gameObject()->AddComponent<Image>();
    ink->SetColor(Color(0, 0, 0, c.imageAlpha));
    x += 500;
  }
  renderer_.Render();
  x = -1000;
  for (const Case& c : cases) {
    Color32 p = At({x, 0});
    // The tolerance of 2 leaves room for rounding of alpha to 8 bits and in the blend.
    EXPECT_NEAR(p.r, c.expectedGrey, 2) << c.what;
    x += 500;
  }
}

TEST_F(SoftwareRendererTest, FilledImagesCoverTheirShare) {
  Panel("Paper", ui_, {0, 0}, {2560, 1440}, kWhite);
  struct Case {
    const char* what;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Which of the quarter points are covered: left-bottom, left-top, right-top, right-bottom.
    bool covered[4];
  };
  // The meaning of the origin number depends on the method: 0 is the left for horizontal but the
  // bottom for vertical and radial fills, and for the full circle 2 is the top. A quarter turn
  // clockwise from the top covers the right-top point; three quarters go on through right-bottom
  // and left-bottom and leave only left-top bare.
  const Case cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.5f, {true, true, false, false}},
      {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.5f, {false, false, true, true}},
      {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, 0.5f, {true, false, false, true}},
      {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.5f, {false, true, true, false}},
      {"radial from the top, clockwise", Image::FillMethod::Radial360, 2, true, 0.25f, {false, false, true, false}},
      {"radial from the top, anticlockwise", Image::FillMethod::Radial360, 2, false, 0.25f, {false, true, false, false}},
      {"radial from the bottom, clockwise", Image::FillMethod::Radial360, 0, true, 0.25f, {true, false, false, false}},
      {"radial three quarters", Image::FillMethod::Radial360, 2, true, 0.75f, {true, false, true, true}},
      {"half circle from the bottom", Image::FillMethod::Radial180, 0, true, 0.5f, {true, true, false, false}},
      {"empty", Image::FillMethod::Horizontal, 0, true, 0, {false, false, false, false}},
  };
  // The order must match that of the covered flags. At 50 units from the centre of a 200-unit box,
  // each point is the middle of its quarter, well away from the edges of half and quarter fills.
  const Vector2 quarter[4] = {{-50, -50}, {-50, 50}, {50, 50}, {50, -50}};
  float x = -1100;
  std::vector<float> xs;
  for (const Case& c : cases) {
    Image* bar = Panel(c.what, ui_, {x, 0}, {200, 200}, kBlack);
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(c.method);
    bar->SetFillOrigin(c.origin);
    bar->SetFillClockwise(c.clockwise);
    bar->SetFillAmount(c.amount);
    // The centres are remembered for the pixel checks. Steps of 240 leave 40 units between bars,
    // and the tenth, at 1060, ends at 1160, still inside the canvas edge at 1280.
    xs.push_back(x);
    x += 240;
  }
  renderer_.Render();
  for (size_t i = 0; i < std::size(cases); ++i)
    for (int q = 0; q < 4; ++q) {
      // The bar is black on white paper, so a red value below the midpoint means covered.
      bool dark = At(Vector2(xs[i], 0) + quarter[q]).r < 128;
      EXPECT_EQ(dark, cases[i].covered[q]) << cases[i].what << ", quarter " << q;
    }
}

TEST_F(SoftwareRendererTest, MasksClipWhatLiesBelowThem) {
  Panel("Paper", ui_, {0, 0}, {2560, 1440}, kWhite);

  // A scroll viewport: children show only inside it, and its own picture is hidden.
  Image* viewport = Panel("Viewport", ui_, {-800, 0}, {400, 400}, kGreen);
  // The mask still clips its children when its own picture is not shown.
  viewport->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  // The content reaches 600 units up and down while the viewport ends at 200. At y = 150 it must
  // show, and at y = 300 only the clipping keeps it from covering the paper.
  Panel("Content", viewport->transform(), {0, 0}, {400, 1200}, kBlue);

  // The circle-mask transition: an inverted round mask whose covering picture shows only outside the circle.
  RectTransform* circle = Box("CircleMask", ui_, {400, 0}, {600, 600});
  auto* mask = circle->gameObject()->AddComponent<Mask>();
  mask->SetShape(Mask::Shape::Circle);
  mask->SetInverted(true);
  mask->SetShowMaskGraphic(false);
  // The cover spans x from -2600 to 3400 and y from -1000 to 1000, more than the whole canvas, so
  // any paper that shows must come from the hole.
  Panel("Image", circle, {0, 0}, {6000, 2000}, kBlack);
  // Kept out of the first render, since the black cover would hide both viewport probes.
  circle->gameObject()->SetActive(false);

  renderer_.Render();
  EXPECT_TRUE(Near(At({-800, 150}), kBlue32)) << "content inside the viewport";
  EXPECT_TRUE(Near(At({-800, 300}), kWhite32)) << "content cut at the viewport's edge";

  viewport->gameObject()->SetActive(false);
  circle->gameObject()->SetActive(true);
  renderer_.Render();
  EXPECT_TRUE(Near(At({400, 0}), kWhite32)) << "the hole of the circle";
  EXPECT_TRUE(Near(At({400, 250}), kWhite32)) << "still inside the circle";
  // The circle has radius 300. This probe is 260 across and 260 up, about 368 from the centre, so
  // it is outside the circle yet inside the 600-unit square; a mask that clipped to its rectangle
  // would fail here.
  EXPECT_TRUE(Near(At({400 + 260, 260}), kBlack32)) << "the rectangle's corner lies outside the circle";
  EXPECT_TRUE(Near(At({-1200, 600}), kBlack32)) << "the cover reaches far beyond the mask";

  // Shrinking the circle closes the hole.
  circle->SetSizeDelta({0, 0});
  renderer_.Render();
  EXPECT_TRUE(Near(At({400, 0}), kBlack32));
  // An ordinary circle mask keeps its children inside the circle.
  circle->SetSizeDelta({600, 600});
  // With the same circle not inverted, the two probes swap colours: black inside, paper in the
  // corner.
  mask->SetInverted(false);
  renderer_.Render();
  EXPECT_TRUE(Near(At({400, 250}), kBlack32));
  EXPECT_TRUE(Near(At({400 + 260, 260}), kWhite32));
}

TEST_F(SoftwareRendererTest, TextsAreDrawnInsideTheirRectangleAsAligned) {
  if (!renderer_.text().available()) GTEST_SKIP() << "the DejaVu font is not installed";
  Panel("Paper", ui_, {0, 0}, {2560, 1440}, kWhite);
  struct Case {
    const char* what;
    std::string text;
    TextAnchor alignment;
  };
  const Case cases[] = {
      {"upper left", "Hi", TextAnchor::UpperLeft},
      {"lower right", "Hi", TextAnchor::LowerRight},
      {"rich text, tags dropped", "<b>Hi</b>", TextAnchor::UpperLeft},
      {"UTF-8", "Größe ✓", TextAnchor::MiddleCenter},
  };
  // Each text gets a 600 x 300 rectangle (300 x 150 pixels), one under the other.
  float y = 500;
  for (const Case& c : cases) {
    Text* t = Box(c.what, ui_, {0, y}, {600, 300})->gameObject()->AddComponent<Text>();
    t->SetText(c.text);
    t->SetFontSize(80);
    t->SetColor(kBlack);
    t->SetAlignment(c.alignment);
    y -= 340;
  }
  renderer_.Render();
  // Gives the top-left pixel of the i-th rectangle, repeating the layout arithmetic above. For i =
  // 0 the centre is row 360 - 250 = 110, and 75 rows up is 35; for i = 1 it is 360 - 80 - 75 =
  // 205.
  auto box = [](int i, int& x0, int& y0) {
    x0 = 640 - 150;
    y0 = static_cast<int>(360 - (500 - 340 * i) * 0.5f) - 75;
  };
  int x0, y0;
  for (int i = 0; i < 4; ++i) {
    box(i, x0, y0);
    int inside = DarkPixels(x0, y0, x0 + 300, y0 + 150);
    EXPECT_GT(inside, 50) << cases[i].what;
    // Strips 40 pixels wide on the left and right must stay blank, so text that spills sideways is
    // caught.
    EXPECT_EQ(DarkPixels(x0 - 40, y0, x0, y0 + 150) + DarkPixels(x0 + 300, y0, x0 + 340, y0 + 150), 0)
        << cases[i].what << ": nothing beside the rectangle";
  }
  // The rectangle is split into quarters of 150 x 75 pixels. The text must leave ink in the
  // quarter it is aligned to and none in the opposite one.
  box(0, x0, y0);
  EXPECT_GT(DarkPixels(x0, y0, x0 + 150, y0 + 75), 0);
  EXPECT_EQ(DarkPixels(x0 + 150, y0 + 75, x0 + 300, y0 + 150), 0) << "upper left stays in its corner";
  box(1, x0, y0);
  EXPECT_EQ(DarkPixels(x0, y0, x0 + 150, y0 + 75), 0) << "lower right stays in its corner";
  EXPECT_GT(DarkPixels(x0 + 150, y0 + 75, x0 + 300, y0 + 150), 0);

  // The tags are not drawn: the rich text looks exactly like the plain one.
  int plainX0, plainY0, richX0, richY0;
  box(0, plainX0, plainY0);
  box(2, richX0, richY0);
  // The first and third rectangles are exactly 340 pixel rows apart, so equal text falls on equal
  // pixels and can be compared without tolerance. The assertion stops at the first difference,
  // where an expectation could report up to 45000.
  for (int dy = 0; dy < 150; ++dy)
    for (int dx = 0; dx < 300; ++dx)
      ASSERT_EQ(renderer_.surface().At(plainX0 + dx, plainY0 + dy), renderer_.surface().At(richX0 + dx, richY0 + dy))
          << dx << "," << dy;
}

TEST_F(SoftwareRendererTest, LongTextsWrapBetweenWordsWithinTheWidth) {
  TextCache& text = renderer_.text();
  if (!text.available()) GTEST_SKIP() << "the DejaVu font is not installed";
  const std::string sentence = "lay the sticks in a row in front of the camera";
  const std::vector<std::string>& lines = text.Wrap(sentence, 20, 160);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(text.Measure(line, 20), 160) << line;
    // A line break takes the place of one space, so joining the lines with single spaces must give
    // back the sentence with no word lost, repeated or cut.
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, sentence);

  // A width of 0 sets no limit: the text is split only at its own line breaks.
  EXPECT_EQ(text.Wrap("one\ntwo", 20, 0), (std::vector<std::string>{"one", "two"}));
  // A word wider than the line is broken between characters, never inside a UTF-8 sequence.
  for (const std::string& piece : text.Wrap("ééééééééééééééééééééééééé", 20, 60)) {
    EXPECT_LE(text.Measure(piece, 20), 60);
    // The letter takes two bytes in UTF-8, so a piece with an odd number of bytes would have been
    // cut inside a character.
    EXPECT_EQ(piece.size() % 2, 0u) << piece;
  }
}

TEST_F(SoftwareRendererTest, TexturesSpritesAndPlaceholders) {
  Panel("Paper", ui_, {0, 0}, {2560, 1440}, kBlack);
  // A texture's bottom-left pixel is drawn at the image's bottom-left.
  Image* whole = Panel("Whole", ui_, {-900, 0}, {400, 400}, kWhite);
  whole->SetSprite(SpriteOf(Quadrants()));
  // A sprite cut from the texture's top row shows only that row.
  Image* cut = Panel("Cut", ui_, {-300, 0}, {400, 400}, kWhite);
  // The rectangle starts at texel row 1 and is one row high. That row is stretched over the whole
  // box, which is why the probes in its lower half expect blue and white, not red and green.
  cut->SetSprite(Sprite::Create(Quadrants(), Rect(0, 1, 2, 1), Vector2(0, 0)));
  // A raw image shows the part of its texture its UV rectangle names.
  RawImage* raw = Box("Raw", ui_, {300, 0}, {400, 400})->gameObject()->AddComponent<RawImage>();
  raw->SetTexture(Quadrants());
  // The right half of the texture holds green below and white above. It fills the full width, so
  // the left and right probes at the same height both read green.
  raw->SetUvRect(Rect(0.5f, 0, 0.5f, 1));
  // A registered texture of one colour is drawn in that colour, tinted by the image.
  Image* flat = Panel("Flat", ui_, {900, 300}, {200, 200}, Color(1, 1, 1, 1));
  flat->SetSprite(SpriteOf(Resources::RegisterTexture("Texture/Flat", 8, 8, Color32(0, 0, 255, 255))));
  // A placeholder (plain white, as registered by default) gets its palette colour.
  Image* placeholder = Panel("Placeholder", ui_, {900, -300}, {300, 300}, kWhite);
  placeholder->SetSprite(SpriteOf(Resources::RegisterTexture("Texture/StageNumber/SEQUENCE_1", 260, 110)));

  renderer_.Render();
  EXPECT_TRUE(Near(At({-1000, -100}), kRed32));
  EXPECT_TRUE(Near(At({-800, -100}), kGreen32));
  EXPECT_TRUE(Near(At({-1000, 100}), kBlue32));
  EXPECT_TRUE(Near(At({-800, 100}), kWhite32));

  EXPECT_TRUE(Near(At({-400, -100}), kBlue32));
  EXPECT_TRUE(Near(At({-200, -100}), kWhite32));

  EXPECT_TRUE(Near(At({200, -100}), kGreen32));
  EXPECT_TRUE(Near(At({200, 100}), kWhite32));
  EXPECT_TRUE(Near(At({400, -100}), kGreen32));

  EXPECT_TRUE(Near(At({900, 300}), kBlue32));

  // The palette is looked up by the last part of the texture's registered path.
  Color32 expected = Color32::From(PlaceholderArt::ColorFor("SEQUENCE_1"));
  // Near an edge of the face but clear of the outline and the centred label.
  Color32 face = At({900 - 120, -300 + 120});
  EXPECT_TRUE(Near(face, expected, 4)) << face << " vs " << expected;
  EXPECT_FALSE(Near(face, kWhite32));
  // The box is 300 wide, so 149 left of its centre is the outermost pixel column, where the
  // outline is drawn in a darker shade of the face colour.
  Color32 outline = At({900 - 149, -300});
  EXPECT_TRUE(Near(outline, Color32::From(PlaceholderArt::Darker(PlaceholderArt::ColorFor("SEQUENCE_1"))), 4));
  if (renderer_.text().available()) {
    std::set<uint32_t> shades;
    // Samples every second pixel of the middle row, 60 pixels to either side, doubled to get
    // canvas units. The box reaches 75 pixels each way, so the outline is not among the samples
    // and extra shades must come from the label.
    for (int dx = -60; dx <= 60; dx += 2) {
      Color32 p = At({900.0f + static_cast<float>(dx) * 2, -300});
      shades.insert(p.r << 16 | p.g << 8 | p.b);
    }
    EXPECT_GT(shades.size(), 2u) << "a label across the middle";
  }

  // A tint on a placeholder shows the tint, not the palette.
  placeholder->SetColor(kRed);
  renderer_.Render();
  EXPECT_TRUE(Near(At({900 - 120, -300 + 120}), kRed32));
}

TEST_F(SoftwareRendererTest, PreserveAspectLeavesBandsAroundTheSprite) {
  Panel("Paper", ui_, {0, 0}, {2560, 1440}, kBlack);
  auto wide = std::make_shared<Texture2D>(4, 2);
  wide->SetPixels32(std::vector<Color32>(8, kGreen32));
  wide->SetPixel32(0, 0, kRed32);
  wide->Apply();
  Image* image = Panel("Wide", ui_, {0, 0}, {400, 400}, kWhite);
  image->SetSprite(SpriteOf(wide));
  image->SetPreserveAspect(true);
  renderer_.Render();
  // The 4 x 2 texture fits a 400-unit square as 400 x 200, so it covers y from -100 to 100. The
  // probes at 150 above and below fall in the bands, while 150 to the side is still on the
  // picture.
  EXPECT_TRUE(Near(At({0, 0}), kGreen32));
  EXPECT_TRUE(Near(At({0, 150}), kBlack32)) << "above a 2:1 picture in a square";
  EXPECT_TRUE(Near(At({0, -150}), kBlack32));
  EXPECT_TRUE(Near(At({150, 0}), kGreen32)) << "full width";
}

TEST_F(SoftwareRendererTest, InactiveAndTransparentThingsAreNotDrawn) {
  Panel("Paper", ui_, {0, 0}, {2560, 1440}, kWhite);
  Panel("Off", ui_, {-600, 0}, {200, 200}, kRed)->gameObject()->SetActive(false);
  RectTransform* parent = Box("Parent", ui_, {0, 0}, {200, 200});
  Panel("Child", parent, {0, 0}, {200, 200}, kRed);
  parent->gameObject()->SetActive(false);
  Panel("Clear", ui_, {600, 0}, {200, 200}, Color(1, 0, 0, 0));
  Panel("Disabled", ui_, {-1000, 0}, {200, 200}, kRed)->SetEnabled(false);
  renderer_.Render();
  // From left to right these are the disabled image, the inactive object, the child of an inactive
  // parent and the image with zero alpha.
  for (float x : {-1000.0f, -600.0f, 0.0f, 600.0f}) EXPECT_TRUE(Near(At({x, 0}), kWhite32)) << x;

  // A whole canvas switched off draws nothing, and with nothing at all the picture is black.
  ui_->gameObject()->SetActive(false);
  renderer_.Render();
  EXPECT_TRUE(Near(At({0, 0}), kBlack32));
}

TEST_F(SoftwareRendererTest, BrokenOrFarOffGeometryIsSkipped) {
  Panel("Paper", ui_, {0, 0}, {2560, 1440}, kWhite);
  // Covering everything from afar is drawn as covering everything.
  Panel("Huge", ui_, {0, 1e20f}, {1e20f, 1e20f}, kBlue)->transform()->SetLocalScale({1e10f, 1e10f, 1});
  Panel("FarAway", ui_, {1e30f, -1e30f}, {200, 200}, kRed);
  Panel("NotANumber", ui_, {0, 0}, {200, 200}, kRed)->transform()->SetLocalScale({NAN, 1, 1});
  Text* far = Box("FarText", ui_, {1e25f, 0}, {600, 300})->gameObject()->AddComponent<Text>();
  far->SetText("far");
  far->SetFontSize(1000000);
  // The camera gives the broken meshes below a view to be drawn through. Its tenth of the screen
  // ends at column 128, so the probe at column 940 sees only the canvas.
  StageCamera(5, Rect(0, 0, 0.1f, 0.1f));
  GameObject* wild = GameObject::Create("Wild");
  wild->transform()->SetPosition({NAN, 0, 0});
  wild->AddComponent<MeshRenderer>();
  GameObject* vast = GameObject::Create("Vast");
  vast->transform()->SetLocalScale({1e30f, 1e30f, 1e30f});
  vast->AddComponent<MeshRenderer>();
  renderer_.Render();
  EXPECT_TRUE(Near(At({600, 300}), kBlue32));
}

TEST_F(SoftwareRendererTest, UnwritablePngIsAnErrorNotACrash) {
  Panel("Paper", ui_, {0, 0}, {2560, 1440}, kWhite);
  // Emptied first so that the message found below can only come from this failed write.
  LogSink::Clear();
  EXPECT_FALSE(renderer_.RenderToPng(headless_->persistentDataPath() + "/missing/folder/shot.png"));
  EXPECT_TRUE(LogSink::Contains("Screenshot"));
}

}  // namespace
