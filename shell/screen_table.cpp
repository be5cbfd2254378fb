// Every position of the screen sequence that has a label or a set-up
// script. Positions not listed are played through.
#include <span>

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
    {21, "main", nullptr},
    {22, "seitokai1", nullptr},
    {23, "seitokai2", nullptr},
    {24, "seitokai3", nullptr},
    {25, "seitokai4", nullptr},
    {26, "seitokai5", nullptr},
    {31, "seitokai6", nullptr},
    {32, "zukan", nullptr},
    {34, "iintyo1", nullptr},
    {35, "iintyo2", nullptr},
    {36, "iintyo3", nullptr},
    {37, "iintyo4", nullptr},
    {163, "s1", &s1Setup},
    {168, nullptr, &position168Setup},
};

}  // namespace

std::span<const ScreenPosition> screenPositions() { return kPositions; }

}  // namespace harvest
