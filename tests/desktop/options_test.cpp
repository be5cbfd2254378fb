/*
 * Checks parseOptions, which turns a list of arguments and a default assets folder into an options
 * value, or yields nothing and puts the reason in a string. One test covers accepted lists and
 * what absent options leave behind; the other covers refusals and looks only for a fragment of the
 * reason.
 */
#include "desktop/options.h"

#include <gtest/gtest.h>

namespace harvest::desktop {
namespace {

TEST(Options, ReadsEachOptionAndKeepsTheDefaultsOtherwise) {
  std::string why;
  auto plain = parseOptions({}, "/src/assets", why);
  ASSERT_TRUE(plain) << why;
  EXPECT_TRUE(plain->script.empty());
  EXPECT_TRUE(plain->dataDir.empty());
  EXPECT_EQ(plain->assetsDir, "/src/assets");
  EXPECT_FALSE(plain->seed);
  EXPECT_FALSE(plain->help);

  // The seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it through a signed or
  // floating type would lose it.
  auto all = parseOptions({"--script", "s.hs", "--data", "/d", "--seed", "18446744073709551615", "--assets", "/a"},
                          "/src/assets", why);
  ASSERT_TRUE(all) << why;
  EXPECT_EQ(all->script, "s.hs");
  EXPECT_EQ(all->dataDir, "/d");
  EXPECT_EQ(all->assetsDir, "/a");
  EXPECT_EQ(all->seed, 18446744073709551615ull);
  EXPECT_FALSE(all->timing);
  auto timed = parseOptions({"--timing", "--script", "s.hs"}, "/src/assets", why);
  ASSERT_TRUE(timed) << why;
  EXPECT_TRUE(timed->timing);

  auto help = parseOptions({"--help"}, "/src/assets", why);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->help);
}

TEST(Options, RejectsWhatItCannotRead) {
  struct Case {
    // Must hold at least one argument, because args[0] labels a failure.
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--fullscreen"}, "unknown argument --fullscreen"},
      {{"game.hs"}, "unknown argument game.hs"},
      {{"--script"}, "--script needs a value"},
      {{"--timing"}, "--timing goes with --script"},
      {{"--data", ""}, "--data needs a value"},
      {{"--seed", "-1"}, "bad seed -1"},
      {{"--seed", "12x"}, "bad seed 12x"},
      {{"--seed", "99999999999999999999"}, "bad seed"},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(parseOptions(c.args, "/src/assets", why)) << c.args[0];
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace harvest::desktop
