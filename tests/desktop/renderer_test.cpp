#include "desktop/renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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
        "fade fade 240 750 480 100 frames=20 label.nullwhite=5 label.whitenull=10\n",
        why);
    ASSERT_TRUE(l) << why;
    layout_ = std::make_unique<platform::Layout>(*l);
    stage_ = std::make_unique<platform::Stage>(*layout_);
    stage_->arrive(1);
    std::filesystem::create_directories(dir_ / "art");
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, SDL_MapRGB(red->format, 255, 0, 0));
    ASSERT_EQ(IMG_SavePNG(red, (dir_ / "art" / "1.png").string().c_str()), 0);
    SDL_FreeSurface(red);
    resize(480, 800);
  }
  void TearDown() override {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void resize(int w, int h) {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_TRUE(sdl_) << SDL_GetError();
    renderer_ = std::make_unique<Renderer>(sdl_, dir_, fonts_);
  }
  platform::Picture& pic(const char* name) {
    platform::Picture* p = stage_->find(name);
    EXPECT_TRUE(p) << name;
    return *p;
  }
  Rgb pixel(int x, int y) {
    Uint32 v = 0;
    SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, &v, 4), 0);
    return Rgb{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  }
  Rgb drawnAt(int x, int y) {
    renderer_->draw(*stage_);
    return pixel(x, y);
  }

  std::filesystem::path dir_;
  std::unique_ptr<platform::Layout> layout_;
  std::unique_ptr<platform::Stage> stage_;
  Fonts fonts_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

TEST_F(RendererTest, PicturesWithoutArtAreBoxesInTheirOwnColourAndArtIsUsedWhereItExists) {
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
  stage_->arrive(2);
  EXPECT_EQ(drawnAt(300, 510), placeholderColor("late"));

  pic("box").visible = false;
  EXPECT_EQ(drawnAt(100, 110), kWhite);
  pic("box").visible = true;
  pic("box").x = -2000;
  EXPECT_EQ(drawnAt(100, 110), kWhite);
  // A hidden parent takes its children with it.
  pic("card").visible = false;
  EXPECT_EQ(drawnAt(70, 270), kWhite);
}

TEST_F(RendererTest, AnUnderChildIsDrawnBeneathItsParent) {
  EXPECT_EQ(drawnAt(100, 310), placeholderColor("card"));
  EXPECT_EQ(drawnAt(70, 330), placeholderColor("card.shadow"));
}

TEST_F(RendererTest, ABarIsDrawnAtItsCurrentWidthFromItsLeftEdge) {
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
  stage_->gotoAndStop(pic("fade"), 10);
  EXPECT_EQ(drawnAt(240, 760), kWhite);
  stage_->gotoAndStop(pic("fade"), 6);  // 40% white
  const Rgb mid = drawnAt(240, 760);
  EXPECT_NEAR(mid.r, below.r + 0.4 * (255 - below.r), 2);
  EXPECT_NEAR(mid.b, below.b + 0.4 * (255 - below.b), 2);
}

TEST_F(RendererTest, AButtonIsALabelledFace) {
  renderer_->draw(*stage_);
  const Rgb face = pixel(160, 630);
  EXPECT_NE(face, kWhite);
  EXPECT_NE(pixel(141, 650), face) << "the edge stands out from the face";
}

TEST_F(RendererTest, AWideWindowShowsTheScreenScaledBetweenBars) {
  resize(1440, 1200);  // scale 1.5, 360 pixels of bar each side
  renderer_->draw(*stage_);
  EXPECT_NE(pixel(10, 600), kWhite);
  EXPECT_EQ(pixel(10, 600), pixel(1430, 600));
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
  EXPECT_FALSE(renderer_->saveFrame((dir_ / "no" / "such" / "dir.png").string(), why));
  EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
}

}  // namespace
}  // namespace harvest::desktop
