/*
 * Draws small stages through the real Renderer into a memory surface and reads pixels back to
 * check what was shown. The fixture parses a layout, puts a stage at position 1, writes art files
 * into a temporary folder and builds the SDL renderer and the Renderer over them. Tests then
 * change pictures or files, draw, and compare single pixels with placeholder colours or known art.
 * Later tests cover the remembering of files, scaling, the memory budget and the size checks made
 * on a PNG header before decoding.
 */
#include "desktop/renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/picture_files.h"

#include "platform/layout.h"
#include "platform/stage.h"

namespace harvest::desktop {
namespace {

constexpr Rgb kWhite{255, 255, 255};

// A stage drawn by the real renderer into memory, with a pictures folder
// of its own.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "harvest-renderer-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the buffer must be writable and dir_ is
    // taken from it only afterwards.
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    dir_ = pattern;
    std::string why;
    auto l = platform::Layout::parse(
        "screen s 1-2\n"
        "picture box 100 100 40 40\n"
        "picture gone 200 100 40 40 state=100\n"
        "picture art 300 100 40 40\n"
        "picture card 100 300 40 40\n"
        "picture shadow 0 0 80 80 parent=card under=1\n"
        "bar meter 300 300 100 40\n"
        "target spot 100 500 60 60\n"
        "picture late 300 500 40 40 at=2\n"
        "button go 240 650 200 60 caption=OK\n"
        "picture under_fade 240 750 480 100\n"
        "fade fade 240 750 480 100 frames=20 label.nullwhite=5 label.whitenull=10\n"
        "picture ch 400 400 100 100 state=3\n"
        "picture face 0 0 40 40 parent=ch state=5\n"
        "picture stripes 100 400 40 40\n"
        "picture hollow 200 400 40 40 blank=1\n",
        why);
    ASSERT_TRUE(l) << why;
    layout_ = std::make_unique<platform::Layout>(*l);
    stage_ = std::make_unique<platform::Stage>(*layout_);
    stage_->arrive(1);
    writePng(dir_ / "art" / "1.png", 8, 8, Rgb{255, 0, 0});
    // At 480 by 800 the scale is 1, so layout coordinates are also pixel coordinates in the tests
    // that don't resize. A picture's position is its middle: box at 100, 100 with size 40 covers
    // 80 to 120 both ways.
    resize(480, 800);
  }
  // A PNG of one colour, or with `stripe` in every other column.
  static void writePng(const std::filesystem::path& file, int w, int h, Rgb c, const Rgb* stripe = nullptr) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, c.r, c.g, c.b));
    // Starts at column 1 so that even columns keep the base colour; without a stripe the loop
    // never runs.
    for (int x = 1; stripe && x < w; x += 2) {
      SDL_Rect col{x, 0, 1, h};
      SDL_FillRect(s, &col, SDL_MapRGB(s->format, stripe->r, stripe->g, stripe->b));
    }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  void TearDown() override {
    // Goes from user to used: the Renderer first, then the SDL renderer it draws with, then the
    // surface. A software renderer does not own its surface, so that is freed separately.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::filesystem::remove_all(dir_, ec);
  }
  // Replaces the surface, the SDL renderer and the Renderer together, so nothing drawn or
  // remembered at the old size carries over. The stage and the files in dir_ stay as they are.
  void resize(int w, int h) {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(sdl_) << SDL_GetError();
    renderer_ = std::make_unique<Renderer>(sdl_, dir_, fonts_);
  }
  // The name must be one from the layout; a child goes by its parent's name and its own, as in
  // ch.face.
  platform::Picture& pic(const char* name) {
    platform::Picture* p = stage_->find(name);
    EXPECT_TRUE(p) << name;
    return *p;
  }
  // Takes window pixels, not layout coordinates, which differ once a test resizes. The value is
  // read as 0xAARRGGBB: the shifts bring red, green and blue into the low byte in turn, and the
  // casts drop the rest, alpha included.
  Rgb pixel(int x, int y) {
    Uint32 v = 0;
    SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, &v, 4), 0);
    return Rgb{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  }
  // Draws the fixture's stage anew on each call, so changes made just before are seen. Tests that
  // sample one frame several times, or draw another stage, call draw and pixel themselves.
  Rgb drawnAt(int x, int y) {
    renderer_->draw(*stage_);
    return pixel(x, y);
  }

  // Members are destroyed in reverse order, so the stage goes before the layout it was built from,
  // and the Renderer before the folder and fonts it was given.
  std::filesystem::path dir_;
  std::unique_ptr<platform::Layout> layout_;
  std::unique_ptr<platform::Stage> stage_;
  Fonts fonts_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

TEST_F(RendererTest, PicturesWithoutArtAreBoxesInTheirOwnColourAndArtIsUsedWhereItExists) {
  // No file was written for box, while art has 1.png for its starting state, an 8 by 8 red image
  // stretched over a 40 by 40 box.
  EXPECT_EQ(drawnAt(100, 110), placeholderColor("box"));
  EXPECT_EQ(drawnAt(300, 110), (Rgb{255, 0, 0}));
  // Another state of the same picture has no file, so it falls back to a box.
  stage_->gotoAndStop(pic("art"), 2);
  EXPECT_EQ(drawnAt(300, 110), placeholderColor("art"));
}

TEST_F(RendererTest, NothingIsDrawnForStateHundredHiddenAbsentOrTargets) {
  EXPECT_EQ(drawnAt(200, 110), kWhite);  // state 100
  EXPECT_EQ(drawnAt(100, 500), kWhite);  // a tap target
  EXPECT_EQ(drawnAt(300, 510), kWhite);  // exists only at position 2
  // The screen spans positions 1 and 2, so the same stage moves on and late, marked at=2, comes
  // into being.
  stage_->arrive(2);
  EXPECT_EQ(drawnAt(300, 510), placeholderColor("late"));

  pic("box").visible = false;
  EXPECT_EQ(drawnAt(100, 110), kWhite);
  pic("box").visible = true;
  pic("box").x = -2000;
  EXPECT_EQ(drawnAt(100, 110), kWhite);
  // A hidden parent takes its children with it.
  pic("card").visible = false;
  // The shadow covers 60 to 140 across and 260 to 340 down, the card only 80 to 120 and 280 to
  // 320. This point lies in the shadow alone, so white proves that the child went too.
  EXPECT_EQ(drawnAt(70, 270), kWhite);
}

TEST_F(RendererTest, AnUnderChildIsDrawnBeneathItsParent) {
  // Both pictures cover this point, so the card's colour shows which one is on top; the next point
  // is covered by the shadow only.
  EXPECT_EQ(drawnAt(100, 310), placeholderColor("card"));
  EXPECT_EQ(drawnAt(70, 330), placeholderColor("card.shadow"));
}

TEST_F(RendererTest, ABarIsDrawnAtItsCurrentWidthFromItsLeftEdge) {
  // A bar's x is its left edge, unlike a picture's. At width 100 it spans 300 to 400, so 390 is
  // inside; at width 40 it ends at 340, which puts 330 inside and 360 outside.
  EXPECT_EQ(drawnAt(390, 312), placeholderColor("meter"));
  pic("meter").width = 40;
  EXPECT_EQ(drawnAt(330, 312), placeholderColor("meter"));
  EXPECT_EQ(drawnAt(360, 312), kWhite);
  pic("meter").width = 0;
  EXPECT_EQ(drawnAt(305, 312), kWhite);
}

TEST_F(RendererTest, TheFadeCoversWhatLiesBelowByItsState) {
  const Rgb below = placeholderColor("under_fade");
  EXPECT_EQ(drawnAt(240, 760), below);  // state 1: before the fade
  // under_fade fills the same rectangle as the fade, so each sample shows the blend of the two.
  // State 10 is the whitenull label, where the cover is still fully white.
  stage_->gotoAndStop(pic("fade"), 10);
  EXPECT_EQ(drawnAt(240, 760), kWhite);
  stage_->gotoAndStop(pic("fade"), 6);  // 40% white
  const Rgb mid = drawnAt(240, 760);
  // Each channel moves 40% of the way to 255: a value of 100 would become 162. The tolerance of 2
  // leaves room for rounding in the blend.
  EXPECT_NEAR(mid.r, below.r + 0.4 * (255 - below.r), 2);
  EXPECT_NEAR(mid.b, below.b + 0.4 * (255 - below.b), 2);
}

TEST_F(RendererTest, AButtonIsALabelledFace) {
  renderer_->draw(*stage_);
  // The button covers 140 to 340 across and 620 to 680 down. This point is well inside but away
  // from the middle, while x = 141 below is one pixel in from the left side.
  const Rgb face = pixel(160, 630);
  EXPECT_NE(face, kWhite);
  EXPECT_NE(pixel(141, 650), face) << "the edge stands out from the face";
}

TEST_F(RendererTest, AWideWindowShowsTheScreenScaledBetweenBars) {
  // The height is the tighter side: 1200 / 800 is 1.5 while 1440 / 480 is 3. The screen becomes
  // 720 wide, which leaves 720 to split between the two bars.
  resize(1440, 1200);  // scale 1.5, 360 pixels of bar each side
  renderer_->draw(*stage_);
  EXPECT_NE(pixel(10, 600), kWhite);
  EXPECT_EQ(pixel(10, 600), pixel(1430, 600));
  // The point 100, 110 of the layout, scaled by 1.5 to 150, 165 and moved right past the bar.
  EXPECT_EQ(pixel(360 + 150, 165), placeholderColor("box"));
  EXPECT_EQ(pixel(360 + 450, 165), (Rgb{255, 0, 0}));
}

TEST_F(RendererTest, SavesTheFrameAsAPng) {
  renderer_->draw(*stage_);
  std::string why;
  const std::string file = (dir_ / "shot.png").string();
  ASSERT_TRUE(renderer_->saveFrame(file, why)) << why;
  SDL_Surface* back = IMG_Load(file.c_str());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 480);
  EXPECT_EQ(back->h, 800);
  SDL_FreeSurface(back);
  // The folders in this path do not exist, and saveFrame must report that rather than create them.
  EXPECT_FALSE(renderer_->saveFrame((dir_ / "no" / "such" / "dir.png").string(), why));
  EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
}

TEST_F(RendererTest, AChildsPictureIsLookedUpUnderItsParentsStateFirst) {
  const Rgb green{0, 200, 0}, blue{0, 0, 200};
  writePng(dir_ / "ch.face" / "3" / "5.png", 80, 80, green);
  writePng(dir_ / "ch.face" / "5.png", 80, 80, blue);
  // Parent ch starts in state 3 and face in state 5, so ch.face/3/5.png wins over ch.face/5.png.
  // The colours differ to tell which file was used.
  EXPECT_EQ(drawnAt(400, 400), green);
  stage_->gotoAndStop(pic("ch"), 4);  // no folder for parent state 4
  EXPECT_EQ(drawnAt(400, 400), blue);
  stage_->gotoAndStop(pic("ch.face"), 6);  // no file at all
  EXPECT_EQ(drawnAt(400, 400), placeholderColor("ch.face"));

  // Found and missing files alike are remembered: the file system is not
  // asked again, whatever changes on disk while the game runs.
  std::filesystem::remove_all(dir_ / "ch.face");
  writePng(dir_ / "ch.face" / "6.png", 80, 80, green);
  // 6.png exists now, but the search for face state 6 already failed above, and that answer
  // stands.
  EXPECT_EQ(drawnAt(400, 400), placeholderColor("ch.face"));
  stage_->gotoAndStop(pic("ch.face"), 5);
  // The parent is still in state 4, so this is the remembered fallback to 5.png, although the file
  // is gone.
  EXPECT_EQ(drawnAt(400, 400), blue);
  stage_->gotoAndStop(pic("ch"), 3);
  EXPECT_EQ(drawnAt(400, 400), green);
}

TEST_F(RendererTest, ArtAtTwiceTheSizeIsSmoothWhenHalvedAndSharpAtFullSize) {
  // Black and white columns one pixel wide blend to grey when halved
  // smoothly; dropping every other column would leave one of them.
  const Rgb black{0, 0, 0}, white{255, 255, 255};
  writePng(dir_ / "stripes" / "1.png", 80, 80, black, &white);
  const Rgb halved = drawnAt(100, 400);
  // Each drawn pixel covers one black and one white column, about 128 on average. The wide
  // tolerance allows for different filters yet still rules out 0 and 255, which a skipped column
  // would give.
  EXPECT_NEAR(halved.r, 128, 40);
  EXPECT_EQ(halved.r, halved.g);
  // In a window twice the size every pixel of the art is its own.
  resize(960, 1600);
  renderer_->draw(*stage_);
  // At scale 2 the picture's left edge is at 160, so pixel 200 is column 40 of the art, an even
  // one and black; 201 is column 41 and white.
  EXPECT_EQ(pixel(200, 800), black);
  EXPECT_EQ(pixel(201, 800), white);
}

TEST_F(RendererTest, AStateMarkedBlankShowsNothingEvenWithAFile) {
  writePng(dir_ / "hollow" / "1.png", 80, 80, Rgb{0, 200, 0});
  writePng(dir_ / "hollow" / "2.png", 80, 80, Rgb{0, 0, 200});
  // blank=1 applies to state 1 only, so the file for that state is ignored while state 2 below
  // draws its own.
  EXPECT_EQ(drawnAt(200, 400), kWhite);
  stage_->gotoAndStop(pic("hollow"), 2);
  EXPECT_EQ(drawnAt(200, 400), (Rgb{0, 0, 200}));
}

// The first bytes of a PNG whose header declares a size; nothing after.
void writePngHeader(const std::filesystem::path& file, uint32_t w, uint32_t h) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  out.write(reinterpret_cast<const char*>(head), sizeof head);
  // Width comes before height, each with its highest byte first as PNG requires: 60000 is 0xEA60
  // and goes out as 00 00 EA 60.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) out.put(static_cast<char>((v >> shift) & 0xFF));
  const unsigned char rest[] = {8, 6, 0, 0, 0, 0, 0, 0, 0};  // depth, colour type, ..., a CRC
  out.write(reinterpret_cast<const char*>(rest), sizeof rest);
}

TEST_F(RendererTest, AHugePictureIsRefusedOnceByItsHeaderAndShownAsAPlaceholder) {
  writePngHeader(dir_ / "box" / "1.png", 60000, 60000);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(drawnAt(100, 110), placeholderColor("box"));
  // The second draw is there for the message count: a refusal that was not remembered would be
  // printed again.
  EXPECT_EQ(drawnAt(100, 110), placeholderColor("box"));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find((dir_ / "box" / "1.png").string() + ": 60000 x 60000 pixels"), std::string::npos) << said;
  // The first mention of box must also be the last mention of its path, which fails if the second
  // draw printed the path again.
  EXPECT_EQ(said.find("box"), said.rfind("box" + std::string("/1.png"))) << "said once: " << said;

  // A header that fits over a body that is not there: refused when decoded.
  writePngHeader(dir_ / "late" / "1.png", 80, 80);
  // late exists only at position 2, so it is first drawn after this arrival.
  stage_->arrive(2);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(drawnAt(300, 510), placeholderColor("late"));
  EXPECT_EQ(drawnAt(300, 510), placeholderColor("late"));
  const std::string broken = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(broken.find("cannot decode " + (dir_ / "late" / "1.png").string()), std::string::npos) << broken;
  EXPECT_EQ(broken.find("cannot decode"), broken.rfind("cannot decode")) << "said once: " << broken;
}

// A screen of its own drawn by the fixture's SDL renderer.
struct OwnScreen {
  // Puts the stage at position 1, as the fixture does. Drawn by the fixture's Renderer, its
  // pictures take their art from the same dir_, by name.
  OwnScreen(const char* text) {
    std::string why;
    auto l = platform::Layout::parse(text, why);
    EXPECT_TRUE(l) << why;
    layout = std::make_unique<platform::Layout>(*l);
    stage = std::make_unique<platform::Stage>(*layout);
    stage->arrive(1);
  }
  std::unique_ptr<platform::Layout> layout;
  std::unique_ptr<platform::Stage> stage;
};

// Ink in columns [x0, x1) of row band [y0, y1) of the frame last drawn.
bool inkBetween(SDL_Renderer* r, int x0, int x1, int y0, int y1) {
  std::vector<Uint32> px(static_cast<size_t>((x1 - x0) * (y1 - y0)));
  SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
  if (SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_ARGB8888, px.data(), (x1 - x0) * 4) != 0) return false;
  for (Uint32 v : px)
    if ((v & 0xFFFFFF) != 0xFFFFFF) return true;
  return false;
}

TEST_F(RendererTest, ATextFieldIsSetFromItsLeftOrInItsMiddle) {
  OwnScreen screen(
      "screen s 1\n"
      "text left 240 100 400 40 size=24 color=0x000000 text=\"00\"\n"
      "text middle 240 300 400 40 align=centre size=24 color=0x000000 text=\"00\"\n");
  renderer_->draw(*screen.stage);
  // Both fields span 40 to 440. Text set from the left starts near 40 and leaves the middle empty;
  // centred text sits around 240 and leaves the left part empty.
  EXPECT_TRUE(inkBetween(sdl_, 40, 80, 80, 120));
  EXPECT_FALSE(inkBetween(sdl_, 180, 300, 80, 120));
  EXPECT_FALSE(inkBetween(sdl_, 40, 180, 280, 320));
  EXPECT_TRUE(inkBetween(sdl_, 200, 280, 280, 320));
}

TEST_F(RendererTest, ABackgroundWithClearPartsStillShowsTheWhiteStageBeneath) {
  OwnScreen screen("screen s 1\npicture bg 240 400 480 800\n");
  // Last frame's pixels must not show through a background's clear corner.
  pic("box").x = 20;
  pic("box").y = 20;
  // Moved to 20, 20 the box covers the corner, so the surface holds a colour there that the next
  // frame has to clear. Skipping the clear because a background fills the screen would leave it
  // visible.
  EXPECT_EQ(drawnAt(5, 5), placeholderColor("box"));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 200, 255));
  SDL_Rect corner{0, 0, 40, 40};
  // SDL_FillRect writes the value as it is, without blending, so the corner really becomes
  // transparent.
  SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  std::filesystem::create_directories(dir_ / "bg");
  ASSERT_EQ(IMG_SavePNG(s, (dir_ / "bg" / "1.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  // drawnAt would draw the fixture's stage, not this screen.
  renderer_->draw(*screen.stage);
  EXPECT_EQ(pixel(5, 5), kWhite);
  EXPECT_EQ(pixel(240, 400), (Rgb{0, 0, 200}));
}

TEST_F(RendererTest, PicturesPastTheBudgetAreFreedAndDecodedAgainWhenNeeded) {
  OwnScreen screen("screen s 1\npicture a 100 100 100 100\npicture b 300 100 100 100\npicture c 100 300 100 100\n");
  writePng(dir_ / "a" / "1.png", 200, 200, Rgb{200, 0, 0});
  writePng(dir_ / "b" / "1.png", 200, 200, Rgb{0, 200, 0});
  writePng(dir_ / "c" / "1.png", 200, 200, Rgb{0, 0, 200});
  // 40000 bytes each; at the files' 200 by 200 pixels it would be 160000.
  const size_t one = 100 * 100 * 4;  // drawn at the logical size on the software renderer
  Renderer small(sdl_, dir_, fonts_, 2 * one);
  auto pictures = [&] { return std::vector<platform::Picture*>{screen.stage->find("a"), screen.stage->find("b"),
                                                              screen.stage->find("c")}; };
  for (platform::Picture* p : pictures()) p->visible = false;
  for (platform::Picture* p : pictures()) {
    // One picture is visible per frame, so the earlier ones are free to go. By the third, keeping
    // all would take 120000 bytes against a budget of 80000.
    p->visible = true;
    small.draw(*screen.stage);
    p->visible = false;
    EXPECT_LE(small.pictureBytes(), 2 * one) << p->name();
  }
  // All three in one frame are kept while drawn; the first comes back whole.
  for (platform::Picture* p : pictures()) p->visible = true;
  small.draw(*screen.stage);
  // The budget gives way to what the current frame needs. At most two pictures were left after the
  // loop, so at least one was decoded again here.
  EXPECT_EQ(small.pictureBytes(), 3 * one);
  EXPECT_EQ(pixel(100, 100), (Rgb{200, 0, 0}));
  EXPECT_EQ(pixel(100, 300), (Rgb{0, 0, 200}));
}

// Opaque artwork is often stored without alpha; it must still be scaled
// once at decoding, not decoded again on every frame.
TEST_F(RendererTest, AnOpaqueRgbPictureAtTwiceTheSizeIsDecodedOnceAtTheDrawnSize) {
  std::filesystem::create_directories(dir_ / "box");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_TRUE(s);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 120, 200));
  ASSERT_EQ(IMG_SavePNG(s, (dir_ / "box" / "1.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  EXPECT_EQ(drawnAt(100, 100), (Rgb{10, 120, 200}));
  const size_t held = renderer_->pictureBytes();
  // 12800 bytes. Kept at the file's 80 by 80 pixels, this picture alone would take 25600.
  EXPECT_EQ(held, size_t{2 * 40 * 40 * 4});  // it and the small "art", each at its box's size, not the file's
  std::filesystem::remove(dir_ / "box" / "1.png");  // a second decode would now fail
  EXPECT_EQ(drawnAt(100, 100), (Rgb{10, 120, 200}));
  EXPECT_EQ(renderer_->pictureBytes(), held);
}

// The files hold no image data that could be decoded, so ok.png passes only because the size is
// read from the header alone.
TEST(PictureFiles, TheHeaderDecidesWhetherAFileIsDecoded) {
  std::string pattern = (std::filesystem::temp_directory_path() / "harvest-png-XXXXXX").string();
  ASSERT_TRUE(::mkdtemp(pattern.data()));
  const std::filesystem::path dir = pattern;
  writePngHeader(dir / "big.png", 60000, 60000);
  writePngHeader(dir / "ok.png", 960, 1600);
  writePngHeader(dir / "zero.png", 0, 10);
  // 2^31, one more than a signed 32-bit int can hold, and the sizes are returned in ints.
  writePngHeader(dir / "huge.png", 0x80000000u, 10);
  std::ofstream(dir / "jpeg.png", std::ios::binary) << "\xFF\xD8\xFF\xE0 not a png at all, whatever its name";
  std::ofstream(dir / "short.png", std::ios::binary) << "\x89PNG";
  struct Case {
    const char* file;
    // The limit is four times the box each way, and never above 4096. A 480 by 800 box allows 1920
    // by 3200, so 960 by 1600 fits; a box 200 wide allows 800, so the same file is refused.
    double boxW, boxH;
    bool fits;
    const char* says;
  } cases[] = {
      {"ok.png", 480, 800, true, ""},                          // a background at twice the size
      {"ok.png", 200, 800, false, "more than 800 x 3200"},     // over four times the box's width
      {"big.png", 5000, 5000, false, "more than 4096 x 4096"},  // beyond the cap whatever the box
      {"zero.png", 10, 10, false, "damaged"},
      {"huge.png", 10, 10, false, "damaged"},
      {"jpeg.png", 10, 10, false, "not a PNG"},
      {"short.png", 10, 10, false, "too short"},
      {"none.png", 10, 10, false, "cannot open"},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    std::string why;
    // When the header cannot be read, pictureFits is not called, so why keeps the reader's reason.
    const bool fits = readPngSize(dir / c.file, w, h, why) && pictureFits(w, h, c.boxW, c.boxH, why);
    EXPECT_EQ(fits, c.fits) << c.file;
    if (!c.fits) {
      EXPECT_NE(why.find(c.says), std::string::npos) << c.file << ": " << why;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace harvest::desktop
