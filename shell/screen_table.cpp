// Every position of the screen sequence that has a label or a set-up
// script. Positions not listed are played through.
#include <span>

#include "council/council_main_page.h"
#include "council/gallery.h"
#include "council/picture_book.h"
#include "council/purchase_pages.h"
#include "field/main_screen.h"
#include "shell/screen_sequence.h"
#include "shell/startup.h"
#include "shell/title_screen.h"
#include "story/scene_screen.h"

namespace harvest {

namespace {

constexpr ScreenPosition kPositions[] = {
    {1, nullptr, &position1Setup},
    {2, nullptr, &position2Setup},
    {3, nullptr, &position3Setup},
    {11, nullptr, &titleSetup},
    {21, "main", &mainSetup},
    {22, "seitokai1", &councilMainPageSetup},
    {23, "seitokai2", &purchasePageSetup},
    {24, "seitokai3", &purchasePageSetup},
    {25, "seitokai4", &purchasePageSetup},
    {26, "seitokai5", &purchasePageSetup},
    {31, "seitokai6", &purchasePageSetup},
    {32, "zukan", &pictureBookSetup},
    {34, "iintyo1", &gallerySetup},
    {35, "iintyo2", &gallerySetup},
    {36, "iintyo3", &gallerySetup},
    {37, "iintyo4", &gallerySetup},
    {163, "s1", &s1Setup},
    {168, nullptr, &position168Setup},
};

}  // namespace

std::span<const ScreenPosition> screenPositions() { return kPositions; }

}  // namespace harvest
