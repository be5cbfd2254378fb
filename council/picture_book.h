#pragma once

namespace harvest {

class Game;

// Position 32 "zukan": the 35 entries on four pages of ten slots, a large
// picture of one obtained entry and its harvest count.
void pictureBookSetup(Game& g);

}  // namespace harvest
