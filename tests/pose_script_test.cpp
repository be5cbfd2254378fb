/*
 * Adds pose lines to the real layout, starts a session with it and uses the place command to check
 * where a part ends up as its animation's state changes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "driver/script_runner.h"
#include "driver/session.h"
#include "test_support.h"

namespace harvest {
namespace {

// The game's own layout with pose lines for the class representative's
// tap animation, played in the field.
TEST(PoseScript, PlaceReportsWhereThePoseOfTheAnimationsStatePutsAPart) {
  std::ifstream in(std::filesystem::path(HARVEST_ASSETS_DIR) / "layout.txt", std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  // The lines go in just before the next screen's heading, so they belong to the section above it.
  // The search includes the newline, and next + 1 keeps it in front of the inserted text.
  const size_t next = text.find("\nscreen seitokai1 ");
  ASSERT_NE(next, std::string::npos);
  text.insert(next + 1,
              "pose hisyo.ugoki.ugokimoto1 75-131 dx=40 dy=0:56\n"
              "pose hisyo.ugoki.ugokimoto1 100 visible=0\n");
  std::string why;
  auto layout = platform::Layout::parse(text, why);
  ASSERT_TRUE(layout) << why;

  testing::TempDir dir;
  driver::SessionOptions options;
  options.dataDir = dir.path();
  options.assetsDir = HARVEST_ASSETS_DIR;
  driver::Session session(options, *layout);
  std::ostringstream out, err;
  driver::ScriptRunner runner(session, out, err);
  // Clears the output first, so each call returns only what its own script printed.
  auto run = [&](const std::string& script) {
    out.str("");
    std::istringstream lines(script);
    EXPECT_EQ(runner.run(lines), 0) << err.str();
    return out.str();
  };
  run("start\nframes 9\n");
  Game& g = session.game();
  g.sequence.moveTo(21, false);
  g.dispatch([] {});

  // Traced for state 89: it is 14 states past 75, so dy is 14 and top is 579 + 14 = 593, while dx
  // moves left from 19 to 59. State 100 matches both lines, but the later one replaces the earlier
  // whole, so the part keeps left 19.
  struct Case {
    int state;
    const char* place;
  } cases[] = {
      {50, "left=19 top=579 width=130 height=130 shown=1"},  // outside the poses
      {75, "left=59 top=579 width=130 height=130 shown=1"},
      {89, "left=59 top=593 width=130 height=130 shown=1"},  // dy runs on by one a state
      {100, "left=19 top=579 width=130 height=130 shown=0"},  // the later line wins: hidden, not moved
  };
  for (const Case& c : cases) {
    g.dispatch([&] { g.setState("hisyo.ugoki", c.state); });
    EXPECT_EQ(run("place hisyo.ugoki.ugokimoto1\n"), std::string("hisyo.ugoki.ugokimoto1 ") + c.place + "\n")
        << c.state;
  }
}

}  // namespace
}  // namespace harvest
