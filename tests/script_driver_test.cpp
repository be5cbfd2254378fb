/*
 * Feeds short command scripts to a ScriptedGame and checks the exit status, the printed text and
 * the state of the session afterwards. A game keeps its session from one run or status call to the
 * next, so a test can prepare it with one script and try a single command with another. A refused
 * command gives status 2 and a message containing "error: ", while accepted ones are judged by
 * their output or by what they changed. Times are in milliseconds.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "test_support.h"

namespace harvest {
namespace {

using testing::ScriptedGame;

TEST(ScriptDriver, RejectedCommandsExitWithTwoAndChangeNothing) {
  // The last command of each script is the one refused. A start before it gets past the "has not
  // started" refusal, so that the command fails for the reason in `says`.
  struct Case {
    const char* script;
    const char* says;
  } cases[] = {
      {"bogus\n", "unknown command bogus"},
      {"start\nprint point nosuch\n", "unknown name nosuch"},
      {"rand 0.5 1.0\n", "random values lie in [0, 1)"},
      {"rand 0.5 x\n", "bad random value"},
      {"frames 3\n", "has not started"},
      {"start\nframes -1\n", "out of range"},
      {"start\nframes\n", "wrong number of arguments"},
      {"start\npicture nosuch\n", "no picture nosuch"},
      {"start\nscreenshot a.png\n", "only the desktop game"},
      {"fail-writes maybe\n", "takes on or off"},
      {"fail-reads maybe\n", "takes on or off"},
      {"start\nstart\n", "already started"},
      {"clock soon\n", "bad time"},
      {"start\nscene first\n", "bad scene id"},
      {"scene 1\n", "has not started"},
      {"start\ntap bt_nosuch\n", "no button bt_nosuch on any screen"},
      {"start\npress nan 10\n", "coordinates lie in"},
      {"start\npress 10 inf\n", "coordinates lie in"},
      {"start\nmove -inf 10\n", "coordinates lie in"},
      {"start\nmove 1e308 10\n", "coordinates lie in"},
      {"start\npress 10 -10001\n", "coordinates lie in"},
  };
  for (const auto& c : cases) {
    ScriptedGame g;
    std::string out, err;
    EXPECT_EQ(g.status(c.script, &out, &err), 2) << c.script;
    EXPECT_NE(err.find("error: "), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    // Neither start nor the refused command prints anything; the message goes to the error text.
    EXPECT_EQ(out, "") << c.script;
  }
  // A rejected rand queues none of its values.
  ScriptedGame g;
  // The valid 0.25 comes first, so a count of 0 shows that the whole line is checked before
  // anything is queued.
  g.status("rand 0.25 2\n");
  EXPECT_EQ(g.session().random().queuedCount(), 0u);
}

// A time that would leave 64-bit milliseconds is refused before the clock
// moves; up to the edge it is taken.
TEST(ScriptDriver, TimesOutsideSixtyFourBitsAreRefused) {
  // The setup runs on its own, so the status and the unchanged clock belong to the refused line.
  // In the last two cases 9223372036854775000 leaves 807 ms of room, too little for a wait of 1000
  // or for 24 frames, which take about a second.
  struct Case {
    const char* setup;  // taken
    const char* line;   // refused
  } cases[] = {
      {"start\nframes 3\n", "clock -9223372036854775808\n"},
      {"clock 9223372036000000000\n", "skip 3153600000000\n"},
      {"clock 9223372036000000000\nstart\n", "skip 3153600000000\n"},
      {"clock 9223372036854775807\nstart\n", "frames 1\n"},
      {"clock 9223372036854775000\nstart\n", "wait 1000\n"},
      {"clock 9223372036854775000\nstart\n", "frames 24\n"},
  };
  for (const auto& c : cases) {
    ScriptedGame g;
    g.run(c.setup);
    const int64_t before = g.session().wallClock();
    std::string err;
    EXPECT_EQ(g.status(c.line, nullptr, &err), 2) << c.setup << c.line;
    EXPECT_NE(err.find("error: "), std::string::npos) << err;
    EXPECT_NE(err.find("out of 64-bit time"), std::string::npos) << err;
    EXPECT_EQ(g.session().wallClock(), before) << c.setup << c.line;
  }
  ScriptedGame g;
  // The lowest time is accepted before start, though the first case above refuses the same clock
  // line once the game has run.
  EXPECT_EQ(g.status("clock -9223372036854775808\nstart\nframes 3\n"), 0);
  ScriptedGame edge;
  edge.run("clock 9223372036854774807\nstart\nskip 1000\n");
  // 9223372036854774807 + 1000 is exactly the largest 64-bit value, so the limit itself is
  // allowed.
  EXPECT_EQ(edge.session().wallClock(), INT64_MAX);
}

// A tap on a button of another screen, or a hidden one, does nothing.
TEST(ScriptDriver, TapOfAButtonNotShownDoesNothing) {
  ScriptedGame g;
  g.run("start\nframes 9\n");
  const int position = g.game().sequence.position();
  // Status 0 sets this apart from bt_nosuch, which is on no screen and is refused with 2: this
  // name is known, but its button is not showing.
  EXPECT_EQ(g.status("tap bt_serihu\n"), 0);
  EXPECT_EQ(g.game().sequence.position(), position);
}

// Points well off the screen but finite are taken, and so are many values
// for the random source at once.
TEST(ScriptDriver, FarPointsAndLongRandomLinesAreTaken) {
  ScriptedGame g;
  // 10000 is still accepted on either axis and with either sign, while -10001 is refused above, so
  // the bound is inclusive.
  g.run("start\npress -10000 10000\nmove 10000 -10000\nrelease\n");
  std::string line = "rand";
  for (int i = 0; i < 2500; ++i) line += " 0.5";
  g.run(line + "\n");
  EXPECT_EQ(g.session().random().queuedCount(), 2500u);
}

TEST(ScriptDriver, CommentsAndBlankLinesAreIgnored) {
  ScriptedGame g;
  // The single line of output comes from print, so neither the line of spaces nor the indented
  // comment was taken for a command.
  EXPECT_EQ(g.run("# a comment\n\n   \nstart\n  # indented comment\nprint position\n"), "position=2\n");
}

TEST(ScriptDriver, SaveFileCommands) {
  ScriptedGame g;
  EXPECT_EQ(g.run("show-save\n"), "<absent>\n");
  EXPECT_EQ(g.run("write-save k1=5&point=3\nshow-save\n"), "k1=5&point=3\n");
  // Without an argument an empty save is written. It shows as an empty line, which is not the same
  // as having no save.
  EXPECT_EQ(g.run("write-save\nshow-save\n"), "\n");
  EXPECT_EQ(g.run("delete-save\nshow-save\n"), "<absent>\n");
}

TEST(ScriptDriver, DumpListsEveryStoredKeyInOrder) {
  ScriptedGame g;
  std::string out = g.run("start\ndump\n");
  // One line for each key, so a key added to or removed from the dump changes this number.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 241);
  // rfind from position 0 can match only at the start, so this tests the beginning of the dump.
  EXPECT_EQ(out.rfind("k1=0\nk2=0\n", 0), 0u);
  // The newlines at both ends pin whole lines, and the joined text also fixes the order of these
  // neighbours.
  EXPECT_NE(out.find("\ntimhouti=nan\nhun=nan\ntimeset=0\nimanorank=857\n"), std::string::npos);
  EXPECT_NE(out.find("\nrndno=0\ntmprnd4=1\n"), std::string::npos);
}

// clock sets an absolute time, while skip, wait and frames add to it.
TEST(ScriptDriver, ClockSkipAndWaitMoveTheWallClock) {
  ScriptedGame g;
  g.run("clock 1000000\nstart\n");
  EXPECT_EQ(g.session().wallClock(), 1000000);
  g.run("skip 5000\n");
  EXPECT_EQ(g.session().wallClock(), 1005000);
  g.run("wait 1000\n");
  EXPECT_EQ(g.session().wallClock(), 1006000);
  g.run("frames 24\n");
  // 24 frames come to about 1000 ms. The tolerance of 42 allows for one frame of 1000 / 24 = 41.7
  // ms.
  EXPECT_NEAR(static_cast<double>(g.session().wallClock()), 1007000.0, 42.0);
}

}  // namespace
}  // namespace harvest
