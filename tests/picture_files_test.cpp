/*
 * Pins down the order in which picture files are looked for, and how a numbered name is reduced to
 * the family it shares files with.
 */
#include <gtest/gtest.h>

#include "platform/picture_files.h"

namespace harvest::platform {
namespace {

// Files for one screen come before general ones, and within each group the path with the parent's
// number comes before the one without. The family is tried last and only among the general files.
// An empty screen name adds no screen paths.
TEST(PictureFiles, LooksForTheMostParticularFileFirst) {
  struct Case {
    const char* screen;
    const char* name;
    std::optional<int> parent;
    int state;
    std::vector<std::string> want;
  } cases[] = {
      {"main", "mainbg", std::nullopt, 1, {"@main/mainbg/1.png", "mainbg/1.png"}},
      {"scene", "ch.chkao", 3, 5,
       {"@scene/ch.chkao/3/5.png", "@scene/ch.chkao/5.png", "ch.chkao/3/5.png", "ch.chkao/5.png"}},
      {"main", "mk7", std::nullopt, 12, {"@main/mk7/12.png", "mk7/12.png", "mk#/12.png"}},
      {"main", "zen3.hito", 2, 1,
       {"@main/zen3.hito/2/1.png", "@main/zen3.hito/1.png", "zen3.hito/2/1.png", "zen3.hito/1.png",
        "zen#.hito/2/1.png", "zen#.hito/1.png"}},
      {"", "buy4", std::nullopt, 2, {"buy4/2.png", "buy#/2.png"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pictureFileCandidates(c.screen, c.name, c.parent, c.state), c.want) << c.name;
}

// The digits ending the first dotted part become a number sign, and the later parts are kept, so
// mk3.newitem gives mk#.newitem.
TEST(PictureFiles, FamilyNeedsANameBeforeItsNumber) {
  EXPECT_EQ(pictureFamily("mk27"), "mk#");
  EXPECT_EQ(pictureFamily("mk3.newitem"), "mk#.newitem");
  EXPECT_EQ(pictureFamily("hisyo.ugoki.ugokimoto1"), std::nullopt);  // only the first part counts
  EXPECT_EQ(pictureFamily("mainbg"), std::nullopt);
  EXPECT_EQ(pictureFamily("27"), std::nullopt);
  EXPECT_EQ(pictureFamily(""), std::nullopt);
}

}  // namespace
}  // namespace harvest::platform
