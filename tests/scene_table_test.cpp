// The validator over the compiled scene table: the rules every scene keeps,
// each scene's fixed facts, and the table's totals once every scene is in.
#include "scenes/scene_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "scene_facts.h"
#include "scene_rules.h"

namespace harvest::scenecheck {
namespace {

// Ids 1 to 212 plus 230 and 500 give 212 + 2 = 214. complete() compares a bare count with this, so
// it has to move together with isTableId.
constexpr size_t kTableSize = 214;

// Loaded on the first call and kept for the run. Problems in the cast file are reported as
// non-fatal failures of whichever test calls first; later callers get the same cast without a
// second report.
const Cast& cast() {
  static const Cast c = [] {
    std::vector<std::string> problems;
    Cast loaded = loadCast(HARVEST_SOURCE_DIR "/scenes/cast.txt", problems);
    for (const auto& p : problems) ADD_FAILURE() << p;
    return loaded;
  }();
  return c;
}

// A set, so a repeated id would count once here; the strict id order checked below is what rules
// out duplicates.
const std::set<int32_t>& tableIds() {
  static const std::set<int32_t> ids = [] {
    std::set<int32_t> s;
    for (const auto& scene : scenes::allScenes()) s.insert(scene.id);
    return s;
  }();
  return ids;
}

// Judged by size alone. Whether the ids are the right ones is left to
// HoldsOnlyTheTableIdsInIdOrder.
bool complete() { return tableIds().size() == kTableSize; }

// Runs every check on one scene: its rules, and its facts when it has them.
std::vector<std::string> validate(const Scene& scene, Analysis& analysis) {
  // Context keeps references to the cast and the ids, which is sound because both functions return
  // statics that outlive it.
  Context ctx{cast(), tableIds(), complete()};
  std::vector<std::string> problems = checkScene(scene, ctx, analysis);
  // The facts are compared only when the rules found nothing, so a scene that breaks a rule
  // reports just that. A deliberately broken copy reaches a message from the facts only if it
  // still passes the rules.
  if (auto f = sceneFacts().find(scene.id); f != sceneFacts().end() && problems.empty()) {
    auto more = checkFacts(scene, analysis, f->second);
    problems.insert(problems.end(), more.begin(), more.end());
  }
  return problems;
}

// Gives one problem per line and "" for none, so comparing the result with "" both demands a clean
// scene and prints the problems when there are some.
std::string joined(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += s + "\n";
  return out;
}

TEST(SceneTable, HoldsOnlyTheTableIdsInIdOrder) {
  const auto all = scenes::allScenes();
  // Without this an empty table would pass, since the loop below would have nothing to check.
  ASSERT_FALSE(all.empty());
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_TRUE(isTableId(all[i].id)) << all[i].id;
    if (i > 0) {
      // Strictly less, so two entries with the same id fail as well as two in the wrong order.
      EXPECT_LT(all[i - 1].id, all[i].id);
    }
    // Addresses are compared, not contents: the lookup has to return the very element of the
    // table.
    EXPECT_EQ(scenes::findScene(all[i].id), &all[i]);
  }
  // The neighbours of each id range: 0 and 213 around 1-212, 229 and 231 around 230, 499 and 501
  // around 500, then the extremes of the type.
  for (int32_t id : {0, -1, 213, 229, 231, 499, 501, INT32_MAX, INT32_MIN}) EXPECT_EQ(scenes::findScene(id), nullptr);
}

TEST(SceneTable, EverySceneKeepsTheRulesAndItsFacts) {
  for (const auto& data : scenes::allScenes()) {
    Analysis a;
    EXPECT_EQ(joined(validate(copyOf(data), a)), "") << "scene " << data.id;
  }
  for (const SameLines& same : sameLines()) {
    const auto *a = scenes::findScene(same.a), *b = scenes::findScene(same.b);
    // A pair is compared once both of its scenes are in the table, so a table still being filled
    // does not fail here.
    if (a && b) {
      EXPECT_EQ(joined(checkSame(copyOf(*a), copyOf(*b), same)), "");
    }
  }
}

TEST(SceneTable, FactsAreWrittenForEverySceneToCome) {
  // Two truth values are compared, so it fails both ways: 230 without facts is an error, and so is
  // 213 with them.
  for (int32_t id = 1; id <= 500; ++id) EXPECT_EQ(sceneFacts().count(id) == 1, isTableId(id)) << id;
  // This check takes the facts alone, so it can run before the scene they describe is in the
  // table.
  for (const auto& [id, f] : sceneFacts()) EXPECT_EQ(joined(checkFactsFit(f)), "");
}

// The validator on copies broken on purpose: each fault must be named.
TEST(SceneValidator, CatchesABrokenCopy) {
  // breakIt edits the lines of a copy, indexed from 0 as in the messages. `says` is a fragment
  // looked for in the joined problems, so other problems may stand beside it.
  struct Case {
    const char* what;
    int32_t scene;
    std::function<void(std::vector<scenes::SceneLine>&)> breakIt;
    const char* says;
  } cases[] = {
      {"a choice target moved off its branch", 1, [](auto& l) { l[32].evsentaku = "36"; },
       "does not stand right after a separator"},
      {"a choice target moved onto another branch", 230, [](auto& l) { l[8].evsentaku = "19"; },
       "the path by options {1, 1} ends with action 19, not 1"},
      {"a jump moved into a branch", 2, [](auto& l) { l[41].evsentaku = "44"; }, "does not stand right after"},
      {"a slot line dropped", 201,
       [](auto& l) {
         // Staging and target are emptied together, which takes the line out of the slots. The
         // fault is then reported at slot 4, which comes too early, and not at the emptied line.
         l[52].evensyutu = "";
         l[52].evsentaku = "";
       },
       "slot 4 is set out of order"},
      {"the last slot dropped", 204,
       [](auto& l) {
         // No later slot can be out of order here, so the gap has to be noticed at the random
         // jump.
         l[13].evensyutu = "";
         l[13].evsentaku = "";
       },
       "a random jump before all four slots are set"},
      {"slots set out of order", 202, [](auto& l) { std::swap(l[44].evensyutu, l[45].evensyutu); },
       "slot 2 is set out of order"},
      {"a code swapped for another heroine's", 211, [](auto& l) { l[0].evkoukando = "24"; },
       "carries codes {14, 24}, not {14, 23}"},
      {"two codes swapped between lines", 211, [](auto& l) { std::swap(l[0].evkoukando, l[1].evkoukando); },
       "line 0 carries code 23"},
      {"an outburst's code swapped", 209, [](auto& l) { l[0].evkoukando = "28"; }, "carries codes {28}, not {29}"},
      {"a code on a closing line", 205, [](auto& l) { l[4].evkoukando = "1"; }, "a closing line carries no code"},
      {"a path that runs past the end", 500, [](auto& l) { l[1].evdousa = "3"; }, "runs past the last line"},
      {"a colour missing", 212, [](auto& l) { l[5].evmojiiro = ""; }, "a shown text names its colour"},
      {"a sprite without its face", 2, [](auto& l) { l[9].evhyoujou = ""; }, "a sprite and its face come together"},
      {"a background missing", 230, [](auto& l) { l[3].evhaikei = ""; }, "evhaikei is empty"},
      {"a text too long", 205,
       [](auto& l) {
         // The two literals join into 57 + 7 = 64 characters, just over the limit of 61.
         l[1].evtext =
             "narration that goes on and on and on and on and on and on"
             " and on";
       },
       "more than 61"},
      {"a badly padded name", 207,
       [](auto& l) {
         l[2].evtext =
             "\xE8\x80\x95\xE5\xA4\xAA\xE3\x80\x80\xE3\x80\x8E"
             "x";
       },
       "not in a form of the table"},
      {"a label line that waits", 1, [](auto& l) { l[32].evdousa = "2"; }, "label line 1 of 2 has action 3"},
      {"a wrong background", 208,
       [](auto& l) {
         // All lines change alike, so the scene still agrees with itself and the fault lies in the
         // expected value, 20.
         for (auto& x : l) x.evhaikei = "19";
       },
       "shows background 19, not 20"},
      {"music moved", 1,
       [](auto& l) {
         l[22].evdousa = "";
         l[24].evdousa = "9";
       },
       "music (line:action)"},
  };
  for (const Case& c : cases) {
    const auto* data = scenes::findScene(c.scene);
    if (!data) {
      ADD_FAILURE() << "scene " << c.scene << " is not in the table";
      continue;
    }
    // The edits go to a copy because the table is shared by the other tests.
    Scene broken = copyOf(*data);
    Analysis clean;
    // The untouched copy must pass first; otherwise the expected message might come from a fault
    // that was already there.
    ASSERT_EQ(joined(validate(broken, clean)), "") << c.what;
    c.breakIt(broken.lines);
    Analysis a;
    std::string said = joined(validate(broken, a));
    EXPECT_NE(said.find(c.says), std::string::npos) << c.what << ":\n" << said;
  }
}

// --- totals of the whole table ---

struct Totals {
  // The maps count how often a value occurs, keyed by that value. An empty staging or action
  // column goes under -1, as entry() gives it, and a malformed one under -2, a key the expected
  // tables do not have.
  int lines = 0, emptyTexts = 0;
  std::map<int, int> staging, action, code, choices, sprites, paths;
  std::map<Kind, int> kinds;
  std::map<Role, int> speakers;
  std::map<std::set<int>, int> exits;
  int prefixed = 0, protagonistIcons = 0, otherIcons = 0, narrationInColour1 = 0, openThoughts = 0, closedSpeech = 0,
      bareThoughts = 0, followUpsWithOpeningCode = 0;
};

// Runs checkScene for its Analysis and drops the problems it returns, which
// EverySceneKeepsTheRulesAndItsFacts reports. The counting relies on the Analysis having one
// LineInfo for each line of the scene.
Totals countTable() {
  Totals t;
  Context ctx{cast(), tableIds(), true};
  for (const auto& data : scenes::allScenes()) {
    Scene s = copyOf(data);
    Analysis a;
    checkScene(s, ctx, a);
    for (size_t i = 0; i < s.lines.size(); ++i) {
      const auto& l = s.lines[i];
      const LineInfo& info = a.lines[i];
      ++t.lines;
      if (l.evtext.empty()) ++t.emptyTexts;
      ++t.staging[entry(l.evensyutu)];
      ++t.action[entry(l.evdousa)];
      // Empty codes are skipped, as are empty sprites below, so these two maps get no -1 row.
      if (!l.evkoukando.empty()) ++t.code[entry(l.evkoukando)];
      ++t.kinds[info.kind];
      if (!l.evhuku.empty()) ++t.sprites[entry(l.evhuku)];
      // The counters below concern shown texts, so lines without text and choice labels stop here.
      if (info.role == Role::None) continue;
      ++t.speakers[info.role];
      if (info.role != Role::Narration) ++t.prefixed;
      // Added as 0 or 1 to the counter that the conditional picks, the protagonist's or the
      // others'.
      bool icon = !l.evzerufa.empty();
      (info.role == Role::Protagonist ? t.protagonistIcons : t.otherIcons) += icon;
      if (info.role == Role::Narration && l.evmojiiro == "1") ++t.narrationInColour1;
      if (info.form == Form::Thought && !info.closesBracket) ++t.openThoughts;
      if (info.form == Form::Spoken && info.closesBracket) ++t.closedSpeech;
      if (info.form == Form::Thought && info.role == Role::Narration) ++t.bareThoughts;
    }
    for (const auto& c : a.choices) ++t.choices[static_cast<int>(c.size())];
    ++t.paths[static_cast<int>(a.paths.size())];
    // A set, so paths that end alike count once: a scene whose three paths end with 1, 1 and 4
    // goes under {1, 4}.
    std::set<int> ends;
    for (const auto& p : a.paths) ends.insert(p.end);
    ++t.exits[ends];
    // The pool follow-ups: reached only by a jump, but not scene 30's three
    // continuations or the empty follow-up.
    const bool poolFollowUp = reachedOnlyByJump(s.id) && (s.id < 31 || s.id > 33) && s.id != 500;
    if (poolFollowUp && a.choices.empty() && !s.lines[0].evkoukando.empty())
      ++t.followUpsWithOpeningCode;
  }
  return t;
}

// A count of the whole table: equal to the Parts' figure (within a
// tolerance) once every scene is in, and never above it before.
class Tally {
 public:
  explicit Tally(bool complete) : complete_(complete) {}
  // With want 2399 and tolerance 12, a complete table may give 2387 to 2411. Before that any count
  // up to 2411 passes, because scenes still to come can only raise it.
  void count(const std::string& what, int got, int want, int tolerance = 0) {
    if (complete_) {
      EXPECT_LE(std::abs(got - want), tolerance) << what << ": " << got << ", not " << want;
    } else {
      EXPECT_LE(got, want + tolerance) << what << ": " << got << " already, more than the " << want
                                       << " of the whole table";
    }
  }
  // Takes `got` by value because the first loop inserts keys into it.
  template <typename K>
  void counts(const std::string& what, std::map<K, int> got, const std::map<K, int>& want) {
    // Inserts a zero for a key that never occurred, so that it is compared with its expected count
    // instead of being passed over.
    for (const auto& [k, n] : want) got[k];  // every key the Parts name
    for (const auto& [k, n] : got) {
      auto w = want.find(k);
      // A key absent from `want` is expected 0 times, so a single occurrence of an unlisted value
      // fails.
      count(what + " " + keyName(k), n, w == want.end() ? 0 : w->second);
    }
  }

 private:
  // One overload for each key type used with counts(); a new key type needs its own.
  static std::string keyName(int k) { return std::to_string(k); }
  static std::string keyName(Kind k) { return kindName(k); }
  static std::string keyName(const std::set<int>& k) {
    std::string out;
    for (int x : k) out += std::to_string(x) + " ";
    return out;
  }
  bool complete_;
};

TEST(SceneTable, TotalsOfTheWholeTable) {
  Totals t = countTable();
  Tally tally(complete());
  tally.count("lines", t.lines, 5474);
  tally.count("empty texts", t.emptyTexts, 642);
  // Together the rows make 5,474, the line count above, because -1 gathers the lines with an empty
  // column. The action rows do the same, so a changed figure in either table needs a matching
  // change in another row.
  tally.counts<int>(
      "lines with staging", t.staging,
      {{-1, 4169}, {3, 347}, {4, 299}, {5, 125}, {6, 123}, {7, 29}, {8, 174}, {9, 52}, {10, 52}, {11, 52}, {12, 52}});
  tally.counts<int>("lines with action", t.action,
                    {{-1, 4272},
                     {1, 207},
                     {2, 125},
                     {3, 575},
                     {4, 52},
                     {5, 2},
                     {6, 1},
                     {8, 35},
                     {9, 34},
                     {10, 35},
                     {11, 2},
                     {13, 105},
                     {14, 5},
                     {15, 6},
                     {16, 5},
                     {17, 8},
                     {18, 4},
                     {19, 1}});
  tally.counts<int>(
      "lines with code", t.code,
      {{1, 35},  {2, 38},  {3, 35},  {4, 22},  {5, 21},  {6, 22},  {7, 10},  {8, 10},  {9, 11},  {10, 23},
       {11, 23}, {12, 22}, {13, 39}, {14, 40}, {15, 40}, {16, 22}, {17, 35}, {18, 22}, {19, 34}, {20, 21},
       {21, 35}, {22, 63}, {23, 65}, {24, 64}, {25, 22}, {26, 21}, {27, 22}, {28, 1},  {29, 1},  {30, 1}});
  // The 2 + 94 + 29 blocks hold 2 + 188 + 87 = 277 labels, which is the Label row of the kinds
  // below.
  tally.counts<int>("choices of", t.choices, {{1, 2}, {2, 94}, {3, 29}});
  // Kind::Unknown has no row, so one unrecognised line is enough to fail.
  tally.counts<Kind>("lines of kind", t.kinds,
                     {{Kind::Opening, 214},
                      {Kind::Text, 3821},
                      {Kind::Slot, 208},
                      {Kind::Label, 277},
                      {Kind::Separator, 346},
                      {Kind::Jump, 174},
                      {Kind::CutOut, 85},
                      {Kind::CutIn, 86},
                      {Kind::Closing, 263}});
  // These rows, like those of the endings below, add up to the 214 scenes.
  tally.counts<int>("scenes with paths", t.paths, {{1, 94}, {2, 90}, {3, 29}, {5, 1}});
  tally.counts<std::set<int>>("scenes ending by", t.exits,
                              {{{1}, 161}, {{1, 4}, 45}, {{4}, 5}, {{5}, 1}, {{6}, 1}, {{1, 19}, 1}});
  tally.count("follow-ups without a choice with a code on line 0", t.followUpsWithOpeningCode, 26);

  // The sprite counts. Step 29's rule (hoseri's second state on lines 17-30
  // of scenes 198-200) gives sprite 20 on 42 lines where the table's own
  // count says 41, so either is taken.
  std::map<int, int> sprites = {{1, 52},  {2, 290},  {3, 603},  {4, 147},  {9, 68}, {10, 42},
                                {11, 50}, {12, 388}, {17, 593}, {18, 145}, {19, 4}, {20, 41},
                                {21, 54}, {22, 384}, {23, 599}, {24, 108}, {29, 6}, {30, 42}};
  // Only an exact 42 moves the expectation; any other count is still held against 41.
  if (t.sprites[20] == 42) sprites[20] = 42;
  tally.counts<int>("lines with sprite", t.sprites, sprites);

  // The speaker counts add up to 4,543, while 4,555 lines show a text that
  // is not a choice label: 12 lines belong to no row. So the rows, and the
  // prefix, icon and colour counts that follow from them, may miss by 12.
  constexpr int kUnassigned = 12;
  const std::map<Role, int> speakers = {{Role::Protagonist, 2399}, {Role::Kanopi, 517},    {Role::Tuzu, 496},
                                        {Role::Hoseri, 545},       {Role::Stranger, 11},   {Role::Clerk, 10},
                                        {Role::Sister, 9},         {Role::Shopkeeper, 18}, {Role::Teacher, 1},
                                        {Role::Announcement, 3},   {Role::Narration, 534}};
  int shown = 0, off = 0;
  for (auto [role, n] : t.speakers) shown += n;
  for (auto [role, want] : speakers) {
    // Each row alone may miss by 12, which over eleven rows could hide a much larger error. The
    // sum of the misses is therefore limited to 12 as well.
    off += std::abs(t.speakers[role] - want);
    tally.count(std::string("lines of ") + roleName(role), t.speakers[role], want, kUnassigned);
  }
  // Exact, because the doubt concerns who speaks a line and not whether it is shown: 5474 lines -
  // 642 empty texts - 277 labels = 4555.
  tally.count("lines showing a text that is no label", shown, 4555);
  // Before the table is complete the rows fall short by whole scenes, so the sum says nothing yet.
  if (complete()) {
    EXPECT_LE(off, kUnassigned);
  }
  // The speaker rows without the narration: 4543 - 534 = 4009.
  tally.count("lines with a name prefix", t.prefixed, 4009, kUnassigned);
  tally.count("the protagonist's lines with her icon", t.protagonistIcons, 2354, kUnassigned);
  tally.count("other lines with her icon", t.otherIcons, 31, kUnassigned);
  tally.count("narration in colour 1", t.narrationInColour1, 13, kUnassigned);
  tally.count("thoughts without their closing bracket", t.openThoughts, 26);
  tally.count("spoken lines with a closing bracket", t.closedSpeech, 2);
  tally.count("thoughts without a name", t.bareThoughts, 4);
}

}  // namespace
}  // namespace harvest::scenecheck
