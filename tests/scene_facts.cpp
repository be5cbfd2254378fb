/*
 * Builds a table of what the scene with a given id must contain, then reports where a parsed scene
 * departs from it. The add functions expand compact rows into SceneFacts entries in one shared
 * table, which sceneFacts() fills on its first call. checkFacts() hands a scene, its analysis and
 * its facts to FactChecker, which compares pictures, music, paths, slots and speakers and collects
 * a message per mismatch. checkFactsFit() tests an entry against its own line count without a
 * scene, and checkSame() compares two scenes on the lines they should share. An empty list of
 * problems means agreement.
 */
#include "scene_facts.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "tools/scene_compiler/scene_compiler.h"

namespace harvest::scenecheck {

namespace {

// --- the vocabulary of the facts ---

enum Heroine { K = 0, T = 1, H = 2 };
// Indexed by Heroine, so the order has to follow the enum. The per-heroine arrays below and the
// casts from loop counters rest on the same order.
constexpr Role kRoleOf[] = {Role::Kanopi, Role::Tuzu, Role::Hoseri};

// K, T and H give tracks 2, 3 and 4. Track 1 stays free for the opening music that many scenes
// play before her theme.
int theme(Heroine h) { return 2 + h; }          // her music track
// Tracks 1 to 6 give 13 to 18 here and 7 to 12 in waits(), which together is the range 7 to 18
// that pictures() picks out as music. A track 7 would collide, since waits(7) equals advances(1).
int advances(int track) { return 12 + track; }  // LineAction that starts it and goes on
int waits(int track) { return 6 + track; }      // LineAction that starts it and waits

using Codes = std::vector<int>;
// Each bundle is a list of affection codes picked by heroine. The order inside a bundle does not
// matter, because the checker sorts both sides before comparing.
Codes warm(Heroine h) {
  static const Codes c[] = {{1, 22, 17}, {3, 24, 19}, {2, 23, 21}};
  return c[h];
}
Codes warmer(Heroine h) {
  static const Codes c[] = {{4, 25, 16}, {6, 27, 18}, {5, 26, 20}};
  return c[h];
}
Codes cool(Heroine h) {
  static const Codes c[] = {{22, 10}, {24, 12}, {23, 11}};
  return c[h];
}
// A list of one code, so that it can be joined to other bundles with operator+. Callers that need
// the bare number take element 0.
Codes othersHurt(Heroine h) {
  static const Codes c[] = {{13}, {15}, {14}};
  return c[h];
}
// The braces around the indexed value make a list holding that one code. With parentheses the
// vector would instead get that many zeros.
Codes friendship(Heroine h) { return {(Codes{22, 24, 23})[h]}; }
Codes hurtBy1(Heroine h) { return {(Codes{7, 9, 8})[h]}; }
Codes hurtBy2(Heroine h) { return {(Codes{10, 12, 11})[h]}; }
// Takes the left list by value and appends to the copy, so the bundles passed in stay as they are.
// Duplicates are kept, because a path that carries a code twice must list it twice.
Codes operator+(Codes a, const Codes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Created on first use and shared by add() and build(). It stays writable inside this namespace;
// callers outside get a const reference through sceneFacts().
std::map<int, SceneFacts>& table() {
  static std::map<int, SceneFacts> t;
  return t;
}
// Creates the entry for an id, or returns the existing one if the id was added before, in which
// case later assignments overwrite it and push_back calls extend it. Ids therefore have to be
// unique across the tables. The reference stays valid while more scenes are added, since a map
// does not move its elements.
SceneFacts& add(int id, int lines) {
  SceneFacts& f = table()[id];
  f.id = id;
  f.lines = lines;
  return f;
}

// One path per option, each with its codes; every one commits.
std::vector<PathFact> options(const std::vector<Codes>& byOption, const Codes& common = {}) {
  std::vector<PathFact> out;
  // A single bundle means the scene offers no choice, so the path has an empty option list rather
  // than {1}. A call with one empty bundle thus yields one path without codes.
  if (byOption.size() == 1) return {{{}, common + byOption[0], 1, {}}};
  // Options count from 1, as in the analysis: three bundles give the paths {1}, {2} and {3}. The 1
  // after the codes is the end action, and the empty slot list leaves slots unchecked.
  for (size_t i = 0; i < byOption.size(); ++i) out.push_back({{static_cast<int>(i) + 1}, common + byOption[i], 1, {}});
  return out;
}

// --- scene pools ---

enum Bundle { Warm, Warmer, Cool, WarmerOthers, Affection2, Affection1 };
// The slots name follow-up scenes of the same row. The low entries have two of them and fill up
// with 500, the two-line scene from addSpecials(), because a path that jumps must name four slots.
struct Entry {
  int id, lines;
  std::vector<int> slots;
};
// The number of bundles decides the shape of the scene: two or three make a choice with that many
// options, in option order.
struct FollowUp {
  int id, lines;
  std::vector<Bundle> byOption;  // one: no choice
};
struct PoolRow {
  Entry entries[3];  // low, middle, high
  FollowUp follow[5];
};
struct Pool {
  int number;
  PoolRow rows[3];  // kanopi, tuzu, hoseri
};

// Turns a symbolic bundle into codes for one heroine. The two Affection bundles ignore the
// heroine: Affection2 is code 2 twice, Affection1 is code 2 once.
Codes bundleCodes(Bundle b, Heroine h) {
  switch (b) {
    case Warm:
      return warm(h);
    case Warmer:
      return warmer(h);
    case Cool:
      return cool(h);
    case WarmerOthers:
      return warmer(h) + othersHurt(h);
    case Affection2:
      return {2, 2};
    case Affection1:
      return {2};
  }
  // The switch handles all six bundles, so this is reached just for a value outside the enum.
  return {};
}

// Each pool has a row per heroine, and each row holds three entry scenes and then five follow-ups,
// written as id, line count and slots or bundles. Ids run on within a row: the first has entries 5
// to 7 and follow-ups 8 to 12, and the slots of 5 to 7 point into 8 to 12 or at 500. When ids
// change, both places have to change together.
const Pool kPoolTable[] = {
    {1,
     {{{{5, 14, {11, 8, 500, 500}}, {6, 16, {11, 8, 9, 10}}, {7, 22, {8, 9, 10, 12}}},
       {{8, 34, {Warmer, Cool}},
        {9, 46, {Cool, Warmer}},
        {10, 38, {Warmer, Cool}},
        {11, 16, {Warm}},
        {12, 24, {WarmerOthers}}}},
      {{{13, 14, {17, 16, 500, 500}}, {14, 16, {19, 16, 17, 18}}, {15, 22, {16, 17, 18, 20}}},
       {{16, 24, {Cool, Warmer}},
        {17, 29, {Warmer, Cool}},
        {18, 30, {Cool, Warmer}},
        {19, 10, {Warm}},
        {20, 52, {Cool, WarmerOthers, Cool}}}},
      {{{21, 19, {27, 24, 500, 500}}, {22, 16, {27, 24, 25, 26}}, {23, 22, {24, 25, 26, 28}}},
       {{24, 34, {Warmer, Cool}},
        {25, 30, {Warmer, Cool}},
        {26, 28, {Cool, Warmer}},
        {27, 9, {Warm}},
        {28, 32, {WarmerOthers}}}}}},
    {2,
     {{{{34, 14, {37, 38, 500, 500}}, {35, 16, {37, 38, 39, 40}}, {36, 22, {37, 38, 39, 41}}},
       {{37, 13, {Warm}},
        {38, 21, {Warm}},
        {39, 25, {Cool, Warmer}},
        {40, 27, {Warm, Cool}},
        {41, 41, {Warmer, Warm}}}},
      {{{42, 14, {45, 46, 500, 500}}, {43, 16, {45, 46, 47, 48}}, {44, 22, {45, 46, 47, 49}}},
       {{45, 10, {Warm}},
        {46, 14, {Warm}},
        {47, 22, {Warmer, Cool}},
        {48, 28, {Cool, Warm, Warmer}},
        {49, 41, {Warmer, Warm}}}},
      {{{50, 14, {53, 54, 500, 500}}, {51, 16, {53, 54, 55, 56}}, {52, 22, {53, 54, 55, 57}}},
       {{53, 25, {Warm}},
        {54, 35, {Warm}},
        {55, 33, {Cool, Warmer}},
        {56, 29, {Warmer, Warm, Cool}},
        {57, 41, {Affection2, Affection1}}}}}},
    {3,
     {{{{60, 25, {63, 64, 500, 500}}, {61, 26, {63, 64, 65, 66}}, {62, 26, {64, 65, 66, 67}}},
       {{63, 25, {WarmerOthers, Cool}},
        {64, 30, {Cool, Warm}},
        {65, 17, {Warm}},
        {66, 10, {Warm}},
        {67, 33, {Warm, Cool}}}},
      {{{68, 25, {71, 72, 500, 500}}, {69, 26, {71, 72, 73, 74}}, {70, 26, {72, 73, 74, 75}}},
       {{71, 21, {Cool, WarmerOthers}},
        {72, 27, {Warm, Cool}},
        {73, 32, {Warm, Cool, Warmer}},
        {74, 10, {Warm}},
        {75, 33, {Cool, Warm}}}},
      {{{76, 25, {79, 80, 500, 500}}, {77, 26, {79, 80, 81, 82}}, {78, 26, {80, 81, 82, 83}}},
       {{79, 21, {Cool, Warmer}},
        {80, 27, {Cool, Warm}},
        {81, 20, {Warmer}},
        {82, 10, {Warm}},
        {83, 33, {Cool, Warm}}}}}},
    {4,
     {{{{85, 25, {88, 89, 500, 500}}, {86, 26, {88, 89, 90, 91}}, {87, 26, {88, 89, 90, 92}}},
       {{88, 31, {Cool, Warm}}, {89, 24, {Warm, Cool}}, {90, 14, {Warm}}, {91, 13, {Warmer}}, {92, 16, {Warmer}}}},
      {{{93, 25, {96, 97, 500, 500}}, {94, 26, {96, 97, 98, 99}}, {95, 26, {96, 97, 98, 100}}},
       {{96, 21, {Warm, Cool}},
        {97, 26, {Cool, Warm}},
        {98, 29, {Warm, Cool}},
        {99, 15, {Warmer}},
        {100, 16, {Warmer}}}},
      {{{101, 25, {104, 105, 500, 500}}, {102, 26, {104, 105, 106, 107}}, {103, 26, {104, 105, 106, 108}}},
       {{104, 18, {Warm}},
        {105, 37, {Cool, Warm}},
        {106, 37, {Cool, Warm}},
        {107, 16, {Warmer}},
        {108, 20, {Warmer}}}}}},
    {5,
     {{{{143, 21, {146, 147, 500, 500}}, {144, 21, {146, 147, 148, 149}}, {145, 21, {146, 147, 148, 150}}},
       {{146, 33, {Warm, Cool}},
        {147, 38, {Warmer, Warm}},
        {148, 24, {Cool, Warmer}},
        {149, 27, {Cool, Warm}},
        {150, 14, {Warmer}}}},
      {{{151, 21, {154, 155, 500, 500}}, {152, 21, {154, 155, 156, 157}}, {153, 21, {154, 155, 156, 158}}},
       {{154, 30, {Cool, Warm}},
        {155, 30, {Warmer, Warm}},
        {156, 35, {Warmer, Cool}},
        {157, 25, {Warm, Cool}},
        {158, 14, {Warmer}}}},
      {{{159, 21, {162, 163, 500, 500}}, {160, 21, {162, 163, 164, 165}}, {161, 21, {162, 163, 164, 166}}},
       {{162, 27, {Warm, Cool}},
        {163, 24, {Warm, Cool}},
        {164, 40, {Warm, Cool}},
        {165, 25, {Warm, Cool}},
        {166, 14, {Warmer}}}}}},
};

// Sprite numbers by heroine.
constexpr int kCostume2[] = {2, 22, 12};  // pools 3 and 4, steps 14 and 15
constexpr int kCostume3[] = {3, 23, 17};  // pools 1, 2 and 5, and the seasonal ones
constexpr int kCostume4[] = {4, 24, 18};  // steps 20 and 23
constexpr int kCostume1[] = {1, 21, 11};  // step 29, and the pick of step 19
// The second sprite of the scenes from 192 on, where it takes over from kCostume1 at a cut.
constexpr int kCostume10[] = {10, 30, 20};

int poolSprite(int pool, Heroine h) { return pool == 3 || pool == 4 ? kCostume2[h] : kCostume3[h]; }

// Expands each row into eight scenes, three entries and five follow-ups, which makes 120 scenes
// for the five pools. What differs between pools is decided here by pool number, while the table
// holds just ids, lengths, slots and bundles.
void addPools() {
  for (const Pool& p : kPoolTable) {
    for (int hi = 0; hi < 3; ++hi) {
      auto h = static_cast<Heroine>(hi);
      const PoolRow& row = p.rows[hi];
      for (int band = 0; band < 3; ++band) {
        const Entry& e = row.entries[band];
        SceneFacts& f = add(e.id, e.lines);
        bool high = band == 2;
        if (p.number == 5) {
          // A span is first line, last line and value, with both ends included. kLast stands for
          // the end of the scene, because pictures() cuts a span off at the last line.
          f.backgrounds = {{0, 4, 5}, {5, kLast, 6}};
        } else {
          f.backgrounds = {{0, kLast, p.number <= 2 ? 1 : 3}};
        }
        f.sprites = std::set<int>{poolSprite(p.number, h)};
        int t = theme(h);
        if (p.number <= 2)
          f.music = high ? std::vector<std::pair<int, int>>{{0, advances(t)}}
                         : std::vector<std::pair<int, int>>{{0, advances(1)}, {2, waits(t)}};
        else
          f.music = {{{0, advances(1)}, {p.number == 5 ? 6 : 8, waits(t)}}};
        // Scene 153 has a high entry's slots but the codes of a lower one.
        bool lowCodes = !high || e.id == 153;
        // The path that jumps always costs the other heroines something, but lower entries add a
        // friendship code. For Kanopi, low gives {22, 13} and high gives {13}.
        Codes jump = lowCodes ? friendship(h) + othersHurt(h) : othersHurt(h);
        // The refusing path carries a single code: for Kanopi 7 in the lower case and 10 in the
        // high one.
        Codes stay = lowCodes ? hurtBy1(h) : hurtBy2(h);
        // Option 1 ends with action 4 and needs the four slots; option 2 ends with action 1, and
        // its empty slot list tells paths() not to compare slots.
        f.paths = {{{1}, jump, 4, e.slots}, {{2}, stay, 1, {}}};
        f.slotPlace = p.number >= 3 ? SlotPlace::Lines1To4
                      : high        ? SlotPlace::StartOfBranch1
                                    : SlotPlace::Lines1And2ThenBranch1;
        // The branch of option 2 stands on earlier lines than that of option 1, so branch order
        // must not be read as option order.
        f.choice2First = true;
      }
      for (int k = 0; k < 5; ++k) {
        const FollowUp& fu = row.follow[k];
        SceneFacts& f = add(fu.id, fu.lines);
        // Kanopi's first four follow-ups in pool 4 use sprite 9. Her fifth, scene 92, falls back
        // to the pool's usual sprite 2, and its background below differs from the other four in
        // the same way.
        int sprite = p.number == 4 && h == K && k < 4 ? 9 : poolSprite(p.number, h);
        f.sprites = std::set<int>{sprite};
        // An empty list still counts as set, so pictures() demands that the scene has no music
        // action at all. Leaving the field unset would skip the music check.
        f.music = std::vector<std::pair<int, int>>{};
        switch (p.number) {
          case 1:
            f.backgrounds = {{0, kLast, 3}};
            break;
          case 2:
            // The fifth follow-ups, scenes 41, 49 and 57, change background on the way. Just the
            // set of backgrounds is fixed for them, not the lines where they change.
            if (k == 4)
              f.backgroundSet = {8, 9, 10};
            else
              f.backgrounds = {{0, kLast, 8}};
            break;
          case 3:
            f.backgrounds = {{0, kLast, 8}};
            break;
          case 4:
            f.backgrounds = {{0, kLast, h == K ? (k == 4 ? 3 : 14) : h == T ? 15 : 19}};
            break;
          case 5:
            f.backgrounds = {{0, kLast, 23}};
            break;
        }
        std::vector<Codes> byOption;
        for (Bundle b : fu.byOption) byOption.push_back(bundleCodes(b, h));
        f.paths = options(byOption);
      }
    }
  }
}

// --- story-step scenes ---

void addIntroductions() {
  {
    SceneFacts& f = add(3, 33);
    f.backgrounds = {{0, kLast, 6}};
    f.sprites = std::set<int>{23};
    f.firstSpriteLine = 3;
    f.music = {{{0, advances(1)}, {3, waits(3)}}};
    f.codeAt = {{0, 24}, {1, 15}};
    // One label is still a choice, so the path below is {1}. It is written out by hand because
    // options() would give a single path an empty option list.
    f.choices = {{31}};
    f.targets = {{31, 32}};
    f.closing = {32};
    f.paths = {{{1}, {24, 15}, 1, {}}};
  }
  {
    SceneFacts& f = add(4, 34);
    f.backgrounds = {{0, 7, 6}, {8, 14, 7}, {15, kLast, 6}};
    f.kindAt = {{8, Kind::CutIn}};
    f.sprites = std::set<int>{23, 17};
    f.music = {{{0, advances(3)}, {15, waits(4)}}};
    f.spriteAt = {{15, 17}};
    f.codeAt = {{0, 23}, {1, 14}};
    f.choices = {{32}};
    f.targets = {{32, 33}};
    f.closing = {33};
    f.paths = {{{1}, {23, 14}, 1, {}}};
  }
}

// The layout of a scene with three options: labels is the first of three consecutive label lines,
// b1 to b3 are the first lines of the branches, and tail is where the branches meet again before
// the closing line. Positions in between are worked out from these.
struct Quiz {
  int id, lines, sprite;
  Heroine h;
  int labels, b1, b2, b3, tail, closing;
  Codes o1, o2, o3;
};

void addQuizzes() {
  // The last three columns are the codes of options 1 to 3. Scene 29 is the odd one: it splits the
  // warm bundle of Tuzu, {3, 24, 19}, between options 2 and 3.
  const Quiz quizzes[] = {
      {29, 35, 23, T, 7, 11, 16, 25, 33, 34, warmer(T), {3, 24}, {19}},
      {31, 24, 3, K, 1, 5, 10, 16, 21, 23, cool(K), warmer(K), cool(K)},
      {32, 37, 23, T, 1, 5, 18, 27, 34, 36, cool(T), warmer(T), warm(T)},
      {33, 39, 17, H, 1, 5, 18, 26, 34, 38, warm(H), cool(H), warmer(H)},
      {130, 35, 18, H, 6, 10, 15, 23, 33, 34, warmer(H), warm(H), cool(H)},
      {131, 36, 18, H, 6, 10, 16, 25, 34, 35, warm(H), cool(H), warmer(H)},
      {132, 37, 18, H, 6, 10, 18, 26, 35, 36, cool(H), warm(H), warmer(H)},
      {181, 35, 4, K, 6, 10, 15, 23, 33, 34, warmer(K), warm(K), cool(K)},
      {182, 36, 4, K, 6, 10, 16, 25, 34, 35, cool(K), warm(K), warmer(K)},
      {183, 37, 4, K, 6, 10, 18, 26, 35, 36, cool(K), warmer(K), warm(K)},
  };
  for (const Quiz& q : quizzes) {
    SceneFacts& f = add(q.id, q.lines);
    // Scenes 31 to 33 share background 5 and must have no music action; the remaining quizzes use
    // background 1 and bring in her theme after track 1.
    bool council = q.id >= 31 && q.id <= 33;
    f.backgrounds = {{0, kLast, council ? 5 : 1}};
    f.sprites = std::set<int>{q.sprite};
    if (council)
      f.music = std::vector<std::pair<int, int>>{};
    else
      f.music = {{{0, advances(1)}, {q.id == 29 ? 3 : 4, waits(theme(q.h))}}};
    f.choices = {{q.labels, q.labels + 1, q.labels + 2}};
    f.targets = {{q.labels, q.b1}, {q.labels + 1, q.b2}, {q.labels + 2, q.b3}};
    // Each branch ends with a jump to the tail, just before the next separator.
    f.targets.push_back({q.b2 - 2, q.tail});
    // The jump sits two lines before the next branch, or before the tail for the last one. In
    // scene 29 the branches start at 11, 16 and 25 and the tail at 33, so the jumps are on 14, 23
    // and 31.
    f.targets.push_back({q.b3 - 2, q.tail});
    f.targets.push_back({q.tail - 2, q.tail});
    f.closing = {q.closing};
    f.paths = options({q.o1, q.o2, q.o3});
  }
}

// Unlike the quizzes, the three branches do not meet again: each sets its own slots and has its
// own closing line. The branch starts are the base for the positions in the loop.
void addChoiceOfHeroine() {
  SceneFacts& f = add(30, 29);
  f.backgrounds = {{0, kLast, 5}};
  f.sprites = std::set<int>{3, 23, 17};
  f.music = {{{0, advances(1)}, {13, waits(2)}, {19, waits(3)}, {25, waits(4)}}};
  f.choices = {{8, 9, 10}};
  f.targets = {{8, 12}, {9, 18}, {10, 24}};
  f.closing = {16, 22, 28};
  const int starts[] = {12, 18, 24}, sprites[] = {3, 23, 17}, follow[] = {31, 32, 33};
  for (int h = 0; h < 3; ++h) {
    int b = starts[h];
    f.codeAt.push_back({b, othersHurt(static_cast<Heroine>(h))[0]});
    for (int s = 1; s <= 4; ++s) f.slotAt.push_back({b + s - 1, s});
    f.spriteAt.push_back({b + 1, sprites[h]});
    f.kindAt.push_back({b + 4, Kind::Closing});
    // All four slots name the same follow-up, so option 1 leads to scene 31 whichever slot is
    // used, option 2 to 32 and option 3 to 33.
    f.paths.push_back({{h + 1}, othersHurt(static_cast<Heroine>(h)), 4, std::vector<int>(4, follow[h])});
  }
}

// A three-way choice with one branch per heroine, in enum order. An empty backgroundSet leaves the
// overall set unchecked, and warmer selects the warmer bundle instead of the warm one.
struct Pick {
  int id, lines;
  std::vector<Span> backgrounds;
  std::set<int> backgroundSet;
  int sprites[3];
  int labels, branch[3], tail, closing;
  int heroineLine;  // her first line in the branch, counted from the branch's first
  bool warmer;
};

void addPicks() {
  // The spans of scenes 58 and 84 leave out the lines just before the second and third branches,
  // such as 19 and 34 in scene 58. Those lines still count towards backgroundSet, because
  // pictures() gathers the background of every line. Scene 133 fixes just its first and last lines
  // by span and leaves the branches to the set.
  const Pick picks[] = {
      {58,
       59,
       {{0, 12, 11}, {13, 18, 12}, {20, 25, 11}, {26, 33, 12}, {35, 50, 11}, {51, 55, 12}},
       {11, 12},
       {3, 23, 17},
       5,
       {9, 20, 35},
       57,
       58,
       1,
       false},
      {59, 64, {{0, 10, 6}, {11, kLast, 5}}, {}, {3, 23, 17}, 8, {12, 26, 42}, 62, 63, 1, false},
      {84,
       42,
       {{0, 10, 3}, {11, 20, 14}, {22, 22, 3}, {23, 30, 14}, {32, 32, 3}, {33, 38, 14}},
       {3, 14},
       {9, 29, 19},
       6,
       {10, 22, 32},
       40,
       41,
       3,
       false},
      {133, 65, {{0, 3, 18}, {4, 11, 3}, {63, 64, 19}}, {18, 3, 20, 19}, {1, 21, 11}, 8, {12, 30, 48}, 63, 64, 1, true},
  };
  for (const Pick& p : picks) {
    SceneFacts& f = add(p.id, p.lines);
    f.backgrounds = p.backgrounds;
    f.backgroundSet = p.backgroundSet;
    f.sprites = std::set<int>{p.sprites[0], p.sprites[1], p.sprites[2]};
    f.choices = {{p.labels, p.labels + 1, p.labels + 2}};
    f.closing = {p.closing};
    // Grows by one theme per branch, so the finished list describes the whole scene and not a
    // single path through it.
    std::vector<std::pair<int, int>> music = {{0, advances(1)}};
    std::vector<Codes> byOption;
    for (int h = 0; h < 3; ++h) {
      auto x = static_cast<Heroine>(h);
      int b = p.branch[h];
      f.targets.push_back({p.labels + h, b});
      // The jump to the tail is two lines before the next branch, and the last branch measures
      // from the tail. Scene 58 has branches at 9, 20 and 35 and its tail at 57, which gives 18,
      // 33 and 55.
      int end = h < 2 ? p.branch[h + 1] - 2 : p.tail - 2;
      f.targets.push_back({end, p.tail});
      f.codeAt.push_back({b, othersHurt(x)[0]});
      f.codesIn.push_back({b + 1, b + 3, p.warmer ? warmer(x) : warm(x)});
      f.spriteAt.push_back({b + p.heroineLine, p.sprites[h]});
      f.speakers.push_back({b, b, {Role::Protagonist}});  // the branch opens with him
      // Her theme has to start on the line where her sprite is checked, so both use the same
      // offset.
      music.push_back({b + p.heroineLine, waits(theme(x))});
      byOption.push_back(othersHurt(x) + (p.warmer ? warmer(x) : warm(x)));
    }
    f.music = music;
    f.paths = options(byOption);
  }
}

// The nine variants of a step: heroine by band, in id order.
void addNine(int first, const std::function<void(SceneFacts&, Heroine, int band)>& fill,
             const std::vector<int>& lines) {
  // Dividing i by 3 gives the heroine and the remainder gives the band. With first at 112, i = 5
  // is scene 117: Tuzu, high band, with the third line count.
  for (int i = 0; i < 9; ++i) {
    SceneFacts& f = add(first + i, lines[static_cast<size_t>(i % 3)]);
    // Runs after add() has set the line count, because a fill function may read it, as step 23
    // does for its closing line.
    fill(f, static_cast<Heroine>(i / 3), i % 3);
  }
}

// The code against the others followed by her bundle, four codes in total. For Kanopi it is {13,
// 1, 22, 17}, or {13, 4, 25, 16} in the high band when warmerOnHigh is set.
Codes openingBundle(Heroine h, bool warmerOnHigh, int band) {
  return othersHurt(h) + (warmerOnHigh && band == 2 ? warmer(h) : warm(h));
}

void addSteps() {
  // Step 14: one scene per heroine.
  for (int hi = 0; hi < 3; ++hi) {
    auto h = static_cast<Heroine>(hi);
    SceneFacts& f = add(109 + hi, 22);
    int sprite = kCostume2[hi];
    f.backgrounds = {{0, 6, 3}, {7, 15, 16}, {16, kLast, 8}};
    f.sprites = std::set<int>{sprite};
    f.spriteLines = {{5, 13, sprite}, {16, 21, sprite}};
    // Makes the spans complete: a sprite on a line outside them, here 0 to 4, 14 and 15, is
    // reported as well.
    f.spriteLinesExact = true;
    f.music = {{{0, advances(1)}, {5, waits(theme(h))}}};
    // Three codes on the first three lines. The path lists the same three, so a further code
    // elsewhere in the scene would show up there.
    f.codesIn = {{0, 2, warmer(h)}};
    f.closing = {21};
    f.speakerCount[Role::Announcement] = 1;
    f.paths = options({warmer(h)});
  }
  // Step 15: the three heroines together.
  addNine(112,
          [](SceneFacts& f, Heroine h, int band) {
            int sprite = kCostume2[h];
            f.backgrounds = {{0, 27, 12}, {28, kLast, 17}};
            f.kindAt = {{27, Kind::CutOut}, {28, Kind::CutIn}};
            // The sprites of all three heroines appear, but just the stretch from 25 to 32 is tied
            // to the drawn one. The spans are not marked exact, since the others show on lines
            // outside it.
            f.sprites = std::set<int>{2, 12, 22};
            f.spriteLines = {{25, 32, sprite}};
            f.music = {{{0, advances(1)}, {29, waits(theme(h))}}};
            f.choices = {{12, 13, 14}};
            f.targets = {{12, 16}, {13, 19}, {14, 22}, {17, 25}, {20, 25}, {23, 25}};
            Codes b = openingBundle(h, true, band);
            f.codesIn = {{0, 3, b}};
            f.closing = {34};
            f.paths = options({b, b, b});
          },
          {35, 35, 35});
  // Step 17: no sprite at all.
  addNine(121,
          [](SceneFacts& f, Heroine h, int band) {
            f.backgrounds = {{0, kLast, 18}};
            f.sprites = std::set<int>{};
            f.music = {{{0, advances(1)}}};
            Codes b = openingBundle(h, true, band);
            f.codesIn = {{0, 3, b}};
            f.closing = {13};
            f.speakers = {{0, kLast, {Role::Protagonist, kRoleOf[h], Role::Sister}}};
            // The list above limits who may speak, and these counts make sure that the heroine and
            // the sister each speak exactly once.
            f.speakerCount = {{kRoleOf[h], 1}, {Role::Sister, 1}};
            f.paths = options({b});
          },
          {14, 14, 14});
  // Step 20: a short scene with the drawn heroine.
  addNine(134,
          [](SceneFacts& f, Heroine h, int band) {
            int sprite = kCostume4[h];
            f.backgrounds = {{0, kLast, 21}};
            f.sprites = std::set<int>{sprite};
            f.spriteLines = {{6, 10, sprite}};
            f.spriteLinesExact = true;
            f.music = {{{0, advances(1)}, {6, waits(theme(h))}}};
            Codes b = openingBundle(h, true, band);
            f.codesIn = {{0, 3, b}};
            f.closing = {12};
            f.paths = options({b});
          },
          {13, 13, 13});
  // Step 23: her theme only; the warm bundle in every band.
  addNine(167,
          [](SceneFacts& f, Heroine h, int band) {
            int first = kCostume4[h], second = kCostume3[h];
            // The last background depends on the band: 24 for low, 25 for middle and 26 for high.
            f.backgrounds = {{0, 9, 1}, {10, 16, 20}, {17, kLast, 24 + band}};
            f.kindAt = {{16, Kind::CutOut}, {17, Kind::CutIn}};
            f.sprites = std::set<int>{first, second};
            f.spriteLines = {{1, 8, first}, {12, 16, second}};
            f.spriteLinesExact = true;
            f.music = {{{0, advances(theme(h))}}};
            // The codes do not vary by band here, which is why sameLines() can compare these
            // scenes without ignoring codes.
            Codes b = openingBundle(h, false, band);
            f.codesIn = {{0, 3, b}};
            // The bands differ in length, 27, 25 and 35 lines, so the closing line is taken from
            // the count: 26, 24 or 34.
            f.closing = {f.lines - 1};
            f.paths = options({b});
          },
          {27, 25, 35});
  // Step 29: with the shopkeeper.
  addNine(192,
          [](SceneFacts& f, Heroine h, int band) {
            int first = kCostume1[h], second = kCostume10[h];
            f.backgrounds = {{0, 7, 8}, {8, 16, 16}, {17, 30, 22}, {31, 34, 20}, {35, 37, 22}};
            // Each change of background falls between a cut-out line and the cut-in line after it.
            // The pairs here have to move together with the spans above.
            f.kindAt = {{7, Kind::CutOut},  {8, Kind::CutIn},  {16, Kind::CutOut}, {17, Kind::CutIn},
                        {30, Kind::CutOut}, {31, Kind::CutIn}, {34, Kind::CutOut}, {35, Kind::CutIn}};
            f.sprites = std::set<int>{first, second};
            f.spriteLines = {{10, 16, first}, {17, 30, second}};
            f.spriteLinesExact = true;
            f.music = {{{0, advances(1)}, {10, waits(theme(h))}}};
            Codes b = openingBundle(h, true, band);
            f.codesIn = {{0, 3, b}};
            f.closing = {37};
            f.speakerCount[Role::Shopkeeper] = 2;
            f.paths = options({b});
          },
          {38, 38, 38});

  // Leader steps 24, 27 and 28, and their none scenes.
  struct Leader {
    // The sprite shows from line from to line to without a gap, and her theme starts on the first
    // of those lines.
    int id, lines, bg, sprite, from, to;
    Heroine h;
    bool others;
    int closing;
  };
  const Leader leaders[] = {
      {176, 28, 13, 1, 5, 25, K, false, 27},  {177, 28, 13, 21, 5, 25, T, false, 27},
      {178, 28, 13, 11, 5, 25, H, false, 27}, {184, 17, 1, 4, 3, 14, K, true, 16},
      {185, 17, 1, 24, 3, 14, T, true, 16},   {186, 17, 1, 18, 3, 14, H, true, 16},
      {188, 13, 1, 4, 3, 10, K, true, 12},    {189, 13, 1, 24, 3, 10, T, true, 12},
      {190, 13, 1, 18, 3, 10, H, true, 12},
  };
  for (const Leader& l : leaders) {
    SceneFacts& f = add(l.id, l.lines);
    f.backgrounds = {{0, kLast, l.bg}};
    f.sprites = std::set<int>{l.sprite};
    f.spriteLines = {{l.from, l.to, l.sprite}};
    f.spriteLinesExact = true;
    f.music = {{{0, advances(1)}, {l.from, waits(theme(l.h))}}};
    Codes b = l.others ? othersHurt(l.h) + warm(l.h) : warm(l.h);
    f.codesIn = {{0, l.others ? 3 : 2, b}};
    f.closing = {l.closing};
    f.paths = options({b});
  }
  struct None {
    int id, lines, bg, action;
  };
  // Action 17 is advances(5) and 11 is waits(5), so the three scenes play the same track and
  // differ in whether the line waits.
  for (const None& x : {None{179, 10, 13, 17}, None{187, 6, 1, 11}, None{191, 7, 1, 11}}) {
    SceneFacts& f = add(x.id, x.lines);
    f.backgrounds = {{0, kLast, x.bg}};
    f.sprites = std::set<int>{};
    f.music = {{{0, x.action}}};
    f.closing = {x.lines - 1};
    f.speakers = {{0, kLast, {Role::Protagonist, Role::Narration}}};
    f.paths = options({{}});
  }
  {
    SceneFacts& f = add(180, 8);
    f.backgrounds = {{0, kLast, 5}};
    f.sprites = std::set<int>{};
    f.music = {{{0, advances(1)}}};
    f.closing = {7};
    f.speakerCount[Role::Teacher] = 1;
    f.speakers = {{0, kLast, {Role::Protagonist, Role::Teacher, Role::Narration}}};
    f.paths = options({{}});
  }
}

// --- the prologue, help, warnings, outbursts, endings and the scenes around them ---

void addSpecials() {
  {
    SceneFacts& f = add(1, 73);
    f.backgrounds = {{0, 9, 1}, {10, 14, 4}, {15, kLast, 5}};
    // This cut happens inside the last span, so it does not change the background, unlike the cuts
    // in the step scenes.
    f.kindAt = {{19, Kind::CutOut}, {20, Kind::CutIn}};
    f.music = {{{0, advances(1)}, {22, waits(3)}}};
    f.sprites = std::set<int>{24};
    f.spriteLines = {{22, 70, 24}};
    f.spriteLinesExact = true;
    // The full list of lines where the stranger speaks, not a minimum: a further such line would
    // be reported.
    f.speakerLines[Role::Stranger] = {21, 23};
    f.speakers = {{0, kLast, {Role::Protagonist, Role::Tuzu, Role::Stranger, Role::Narration}}};
    f.choices = {{32, 33}};
    f.targets = {{32, 35}, {33, 41}, {39, 57}, {55, 57}};
    f.codeAt = {{0, 3}};
    f.closing = {72};
    f.paths = options({{3}, {3}});
  }
  {
    SceneFacts& f = add(2, 77);
    f.backgrounds = {{0, kLast, 5}};
    f.music = {{{0, advances(1)}, {7, waits(2)}}};
    f.sprites = std::set<int>{3};
    f.firstSpriteLine = 7;
    f.spriteAt = {{7, 3}};
    f.speakers = {{0, kLast, {Role::Protagonist, Role::Kanopi, Role::Narration}}, {72, 75, {Role::Protagonist}}};
    f.choices = {{12, 13, 14}};
    f.targets = {{12, 22}, {13, 43}, {14, 16}, {41, 60}, {58, 60}, {70, 72}};
    f.closing = {20, 76};
    // Written out because the paths end with action 5, while options() would give them action 1.
    f.paths = {{{1}, {}, 5, {}}, {{2}, {}, 5, {}}, {{3}, {}, 5, {}}};
  }
  struct Ending {
    int id, lines, music, heroineBg, sectionEnd;  // heroine section 17..sectionEnd (0: none)
    Heroine h;
  };
  // The heroine section shifts what follows it, so most positions are computed. In scene 201 it
  // ends at 47: the cut after it is 48 and 49, the epilogue with its slots starts at 50, the title
  // is on 60 and the closing line is 65.
  for (const Ending& e : {Ending{201, 66, 6, 27, 47, K}, Ending{202, 59, 6, 28, 41, T}, Ending{203, 72, 6, 29, 53, H},
                          Ending{204, 24, 5, 0, 0, K}}) {
    SceneFacts& f = add(e.id, e.lines);
    f.music = {{{0, advances(e.music)}}};
    f.sprites = std::set<int>{};
    int epilogue, slots, title;
    std::vector<int> cuts;
    if (e.sectionEnd) {
      cuts = {6, 9, 12, 15, e.sectionEnd + 1};
      epilogue = e.sectionEnd + 3;
      slots = epilogue;
      title = e.lines - 6;
      f.backgrounds = {{1, 6, 5}, {7, 9, 6}, {10, 15, 2}, {16, e.sectionEnd + 1, e.heroineBg}};
      f.speakers = {{1, 15, {Role::Protagonist}}, {17, e.sectionEnd, {Role::Protagonist, kRoleOf[e.h]}}};
      // In 203 the cut-in before the title still shows the epilogue's background.
      int lastOfOne = e.id == 203 ? title - 1 : title - 2;
      // This span and the next must share a boundary without a gap: in scene 201 background 1
      // covers 49 to 58 and background 2 covers 59 to 61.
      f.backgrounds.push_back({e.sectionEnd + 2, lastOfOne, 1});
      f.backgrounds.push_back({lastOfOne + 1, title + 1, 2});
    } else {
      // Scene 204 has no heroine section and fewer cuts, and its slots start one line after its
      // epilogue, so these positions are given directly.
      cuts = {7};
      epilogue = 9;
      slots = 10;
      title = 18;
      f.backgrounds = {{1, 7, 5}, {8, 16, 1}, {17, 19, 2}};
      f.speakers = {{1, 6, {Role::Protagonist}}};
    }
    cuts.push_back(title - 2);
    cuts.push_back(title + 1);
    for (int c : cuts) {
      f.kindAt.push_back({c, Kind::CutOut});
      f.kindAt.push_back({c + 1, Kind::CutIn});
    }
    f.backgrounds.push_back({title + 2, kLast, 20});
    f.speakers.push_back({epilogue, title - 3, {Role::Narration}});
    f.speakers.push_back({title + 3, title + 4, {Role::Narration}});
    for (int s = 1; s <= 4; ++s) f.slotAt.push_back({slots + s - 1, s});
    f.titleLine = title;
    // The ending number, 1 to 4, which speakers() expects as a digit in the title text.
    f.ending = e.id - 200;
    f.kindAt.push_back({title + 3, Kind::Text});
    f.kindAt.push_back({title + 4, Kind::Text});
    f.closing = {e.lines - 1};
    // The scene has no choice and jumps, and its four slots all name scene 230.
    f.paths = {{{}, {}, 4, {230, 230, 230, 230}}};
  }
  {
    SceneFacts& f = add(230, 31);
    f.backgrounds = {{0, kLast, 18}};
    f.sprites = std::set<int>{};
    f.music = {{{0, advances(6)}}};
    f.speakers = {{0, kLast, {Role::Narration}}};
    f.choices = {{4, 5}, {8, 9}, {12, 13}, {16, 17}};
    f.targets = {{4, 7}, {5, 11}, {8, 25}, {9, 15}, {12, 19}, {13, 25}, {16, 19}, {17, 25}};
    f.closing = {23, 30};
    f.kindAt = {{23, Kind::Closing}, {30, Kind::Closing}};
    // Five ways through the four questions. Options 1, 2, 1 go from label 4 to 7, from 9 to 15 and
    // from 16 to 19, which ends with action 19; taking 17 at the last question leads to 25 and
    // ends with action 1.
    f.paths = {{{1, 1}, {}, 1, {}},
               {{1, 2, 1}, {}, 19, {}},
               {{1, 2, 2}, {}, 1, {}},
               {{2, 1}, {}, 19, {}},
               {{2, 2}, {}, 1, {}}};
  }
  for (int h = 0; h < 3; ++h) {
    SceneFacts& w = add(205 + h, 5);
    w.backgrounds = {{0, kLast, 18}};
    w.sprites = std::set<int>{};
    w.music = {{{0, advances(5)}}};
    w.speakers = {{1, 3, {Role::Protagonist}}};
    w.kindAt = {{1, Kind::Text}, {2, Kind::Text}, {3, Kind::Text}};
    w.closing = {4};
    w.paths = options({{}});
    SceneFacts& o = add(208 + h, 7);
    o.backgrounds = {{0, kLast, 20}};
    o.sprites = std::set<int>{};
    o.music = {{{0, advances(5)}}};
    o.codeAt = {{0, 28 + h}};
    o.speakers = {{1, 5, {Role::Protagonist}}};
    o.kindAt = {{1, Kind::Text}, {2, Kind::Text}, {3, Kind::Text}, {4, Kind::Text}, {5, Kind::Text}};
    o.closing = {6};
    o.paths = options({{28 + h}});
  }
  {
    SceneFacts& f = add(211, 7);
    f.backgrounds = {{0, kLast, 6}};
    f.music = {{{0, advances(1)}}};
    f.sprites = std::set<int>{17};
    f.spriteLines = {{1, 3, 17}};
    f.spriteLinesExact = true;
    f.speakerLines[Role::Stranger] = {3};
    // The same two codes as in scene 4, which is also about Hoseri.
    f.codeAt = {{0, 23}, {1, 14}};
    f.closing = {6};
    f.paths = options({{23, 14}});
  }
  {
    SceneFacts& f = add(212, 27);
    f.backgrounds = {{0, kLast, 5}};
    f.music = {{{0, advances(1)}}};
    f.sprites = std::set<int>{3, 17, 23};
    // The spans are grouped by sprite and not by line. Their order does not matter, since each
    // line is checked against the span that covers it.
    f.spriteLines = {{3, 9, 3},    {12, 12, 3},  {16, 16, 3},  {13, 15, 17},
                     {17, 17, 17}, {19, 20, 17}, {25, 26, 17}, {18, 18, 23}};
    f.spriteLinesExact = true;
    f.speakers = {{1, 25, {Role::Narration}}};
    // Equals the length of the span 1 to 25, so that narration fills it. The list above alone
    // would also accept lines without a speaker.
    f.speakerCount[Role::Narration] = 25;
    f.closing = {26};
    f.paths = {{{}, {}, 6, {}}};
  }
  {
    // The filler that the low pool entries name in their third and fourth slots.
    SceneFacts& f = add(500, 2);
    f.backgrounds = {{0, kLast, 20}};
    f.sprites = std::set<int>{};
    f.music = std::vector<std::pair<int, int>>{};
    f.kindAt = {{1, Kind::Closing}};
    f.closing = {1};
    f.paths = options({{}});
  }
}

// The parts are independent and may run in any order, but just once: some fill lists with
// push_back alone, so a second run would leave duplicates.
const std::map<int, SceneFacts>& build() {
  addPools();
  addIntroductions();
  addQuizzes();
  addChoiceOfHeroine();
  addPicks();
  addSteps();
  addSpecials();
  return table();
}

// --- checking ---

class FactChecker {
 public:
  FactChecker(const Scene& s, const Analysis& a, const SceneFacts& f) : s_(s), a_(a), f_(f) {}
  std::vector<std::string> run();

 private:
  // Joins the parts into one message with the scene number in front and stores it. Checking goes
  // on afterwards, so one run can report several problems.
  template <typename... T>
  void fail(const T&... parts) {
    std::ostringstream o;
    o << "scene " << s_.id << ": ";
    (o << ... << parts);
    problems_.push_back(o.str());
  }
  int n() const { return static_cast<int>(s_.lines.size()); }
  // There is no range check here or in kind(), so callers cap their loops at n() or test the line
  // first.
  const scenes::SceneLine& L(int i) const { return s_.lines[static_cast<size_t>(i)]; }
  Kind kind(int i) const { return a_.lines[static_cast<size_t>(i)].kind; }
  // A separator counts as showing nothing, whatever is in its sprite field.
  bool shown(int i) const { return kind(i) != Kind::Separator; }
  // Finds the path taken by exactly these options, or returns null if the analysis has none.
  const Path* path(const std::vector<int>& options) const {
    for (const Path& p : a_.paths)
      if (p.options == options) return &p;
    return nullptr;
  }
  void pictures();
  void paths();
  void placement();
  void speakers();

  const Scene& s_;
  const Analysis& a_;
  const SceneFacts& f_;
  std::vector<std::string> problems_;
};

// Formats a vector or a set for messages, as {1, 2}, or {} when empty.
template <typename C>
std::string list(const C& c) {
  std::ostringstream o;
  o << "{";
  bool first = true;
  for (const auto& x : c) o << (first ? "" : ", ") << x, first = false;
  return o.str() + "}";
}

void FactChecker::pictures() {
  // Cutting the span off at the last line makes kLast work and keeps the loop in range when the
  // scene is shorter than expected.
  for (const Span& b : f_.backgrounds)
    for (int i = b.from; i <= std::min(b.to, n() - 1); ++i)
      if (entry(L(i).evhaikei) != b.value) fail("line ", i, " shows background ", L(i).evhaikei, ", not ", b.value);
  std::set<int> bgs, sprites;
  for (int i = 0; i < n(); ++i) {
    // Backgrounds are gathered from all lines, including separators, while sprites count just on
    // lines that show something.
    bgs.insert(entry(L(i).evhaikei));
    if (shown(i) && !L(i).evhuku.empty()) sprites.insert(entry(L(i).evhuku));
  }
  // An empty set in the facts means unchecked. For sprites an empty set is a real demand, so that
  // field is tested for being set at all.
  if (!f_.backgroundSet.empty() && bgs != f_.backgroundSet)
    fail("uses backgrounds ", list(bgs), ", not ", list(f_.backgroundSet));
  if (f_.sprites && sprites != *f_.sprites) fail("uses sprites ", list(sprites), ", not ", list(*f_.sprites));
  std::vector<bool> covered(static_cast<size_t>(n()), false);
  for (const Span& sp : f_.spriteLines) {
    for (int i = sp.from; i <= std::min(sp.to, n() - 1); ++i) {
      // Remembers which lines a span accounts for, so that the loop below can report sprites on
      // the others when the spans are exact. A separator inside a span is marked but not compared.
      covered[static_cast<size_t>(i)] = true;
      if (shown(i) && entry(L(i).evhuku) != sp.value)
        fail("line ", i, " shows sprite \"", L(i).evhuku, "\", not ", sp.value);
    }
  }
  for (int i = 0; i < n(); ++i) {
    bool none = L(i).evhuku.empty() || !shown(i);
    if (f_.spriteLinesExact && !covered[static_cast<size_t>(i)] && !none)
      fail("line ", i, " shows sprite ", L(i).evhuku, " where none is");
    if (i < f_.firstSpriteLine && !none) fail("line ", i, " shows a sprite before line ", f_.firstSpriteLine);
  }
  for (auto [line, sprite] : f_.spriteAt)
    if (line >= n() || entry(L(line).evhuku) != sprite) fail("line ", line, " shows sprite ", sprite);
  if (f_.music) {
    std::vector<std::pair<int, int>> music;
    for (int i = 0; i < n(); ++i)
      if (int act = entry(L(i).evdousa); act >= 7 && act <= 18) music.push_back({i, act});
    // Sorted in a copy, because the facts are const and may list the music in another order than
    // the lines.
    auto want = *f_.music;
    std::sort(want.begin(), want.end());
    if (music != want) {
      std::ostringstream o;
      for (auto [l, act] : music) o << " " << l << ":" << act;
      o << " instead of";
      for (auto [l, act] : want) o << " " << l << ":" << act;
      fail("music (line:action)", o.str());
    }
  }
}

void FactChecker::paths() {
  std::set<std::vector<int>> got, want;
  for (const Path& p : a_.paths) got.insert(p.options);
  for (const PathFact& p : f_.paths) want.insert(p.options);
  // Compares which option lists exist, not how many paths, and reports a missing and a surplus
  // path alike.
  if (got != want) fail("has ", a_.paths.size(), " paths, not the ", f_.paths.size(), " of its choices");
  for (const PathFact& pf : f_.paths) {
    const Path* p = path(pf.options);
    // A path that is missing was reported by the comparison above, so there is nothing more to
    // compare.
    if (!p) continue;
    // The facts list codes in the order they are composed. Sorting them matches the analysis only
    // if its own code lists are in ascending order.
    std::vector<int> codes = pf.codes;
    std::sort(codes.begin(), codes.end());
    std::string name = "the path by options " + list(pf.options);
    if (p->codes != codes) fail(name, " carries codes ", list(p->codes), ", not ", list(codes));
    if (p->end != pf.end) fail(name, " ends with action ", p->end, ", not ", pf.end);
    if (!pf.slots.empty() && p->slots != pf.slots) fail(name, " sets slots ", list(p->slots), ", not ", list(pf.slots));
  }
  if (!f_.choices.empty() && a_.choices != f_.choices) {
    std::ostringstream o;
    for (const auto& c : a_.choices) o << " " << list(c);
    fail("choices on label lines", o.str());
  }
  // The range test comes first, since L() does not check its index.
  for (auto [line, target] : f_.targets)
    if (line >= n() || entry(L(line).evsentaku) != target) fail("line ", line, " leads to ", target);
  for (auto [line, code] : f_.codeAt)
    if (line >= n() || entry(L(line).evkoukando) != code) fail("line ", line, " carries code ", code);
  // The lines of the span together must carry exactly these codes, in any order and with
  // duplicates counted. Values of zero or less are skipped.
  for (const auto& c : f_.codesIn) {
    std::vector<int> got, want = c.codes;
    for (int i = c.from; i <= std::min(c.to, n() - 1); ++i)
      if (int x = entry(L(i).evkoukando); x > 0) got.push_back(x);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    if (got != want) fail("lines ", c.from, "-", c.to, " carry codes ", list(got), ", not ", list(want));
  }
  if (!f_.closing.empty()) {
    std::vector<int> closing;
    for (int i = 0; i < n(); ++i)
      if (kind(i) == Kind::Closing) closing.push_back(i);
    // The list is built in line order, so the facts have to give their closing lines in ascending
    // order too.
    if (closing != f_.closing) fail("closing lines ", list(closing), ", not ", list(f_.closing));
  }
  for (auto [line, k] : f_.kindAt)
    if (line >= n() || kind(line) != k) fail("line ", line, " is not a ", kindName(k), " line");
}

void FactChecker::placement() {
  // Slots 1 to 4 are set by the values 9 to 12.
  for (auto [line, slot] : f_.slotAt)
    if (line >= n() || entry(L(line).evensyutu) != 8 + slot) fail("line ", line, " does not set slot ", slot);
  // Slot placement and branch order make sense just for a scene whose first choice has at least
  // two options. A scene without one passes if its facts ask for neither.
  if (a_.choices.empty() || a_.choices[0].size() < 2) {
    if (f_.slotPlace != SlotPlace::Unchecked || f_.choice2First) fail("has no choice of two");
    return;
  }
  int first = a_.choices[0][0];
  // Reads the second label from the line after the first, so the labels must be consecutive.
  int branch1 = entry(L(first).evsentaku), branch2 = entry(L(first + 1).evsentaku);
  if (f_.choice2First && !(branch2 < branch1)) fail("the branch of option 2 does not come first");
  // Tells whether a line is on the path of option 1 and not on that of option 2. If either path is
  // missing the answer is false, which makes the slot check fail.
  auto onlyOnBranch1 = [&](int line) {
    const Path *one = path({1}), *two = path({2});
    if (!one || !two) return false;
    auto on = [&](const Path* p) { return std::find(p->lines.begin(), p->lines.end(), line) != p->lines.end(); };
    return on(one) && !on(two);
  };
  // The first line that sets the slot, or -1 if there is none.
  auto slotLine = [&](int slot) {
    for (int i = 0; i < n(); ++i)
      if (entry(L(i).evensyutu) == 8 + slot) return i;
    return -1;
  };
  for (int slot = 1; slot <= 4; ++slot) {
    int at = slotLine(slot);
    bool ok = true;
    switch (f_.slotPlace) {
      case SlotPlace::Unchecked:
        break;
      case SlotPlace::Lines1To4:
        ok = at == slot;
        break;
      case SlotPlace::Lines1And2ThenBranch1:
        // Slots 1 and 2 have fixed lines, while 3 and 4 may be anywhere that option 1 alone
        // reaches. The test for a positive line rejects the -1 of a slot that is not set.
        ok = slot <= 2 ? at == slot : at > 0 && onlyOnBranch1(at);
        break;
      case SlotPlace::StartOfBranch1:
        ok = at == branch1 + slot - 1;
        break;
    }
    if (!ok) fail("slot ", slot, " is set on line ", at, ", not where this scene sets it");
  }
}

void FactChecker::speakers() {
  // Counts and line lists take in text and slot lines. The check of permitted speakers below looks
  // at lines of every kind, as long as they have a role.
  auto own = [&](int i) { return kind(i) == Kind::Text || kind(i) == Kind::Slot; };
  for (const auto& sp : f_.speakers)
    for (int i = sp.from; i <= std::min(sp.to, n() - 1); ++i) {
      const LineInfo& info = a_.lines[static_cast<size_t>(i)];
      if (info.role != Role::None && !sp.roles.count(info.role))
        fail("line ", i, " is spoken by ", roleName(info.role), ", who has no line here");
    }
  std::map<Role, int> count;
  std::map<Role, std::vector<int>> lines;
  for (int i = 0; i < n(); ++i)
    if (own(i)) {
      Role r = a_.lines[static_cast<size_t>(i)].role;
      ++count[r];
      lines[r].push_back(i);
    }
  // A role that never speaks is created here with a count of 0, so its absence is reported like a
  // wrong number.
  for (auto [role, c] : f_.speakerCount)
    if (count[role] != c) fail(roleName(role), " speaks ", count[role], " lines, not ", c);
  for (const auto& [role, want] : f_.speakerLines)
    if (lines[role] != want) fail(roleName(role), " speaks on lines ", list(lines[role]), ", not ", list(want));
  // A negative title line means that the scene has none.
  if (f_.titleLine >= 0) {
    int i = f_.titleLine;
    if (i >= n()) return fail("has no title line ", i);
    std::u32string want = U"\u30A8\u30F3\u30C7\u30A3\u30F3\u30B0";  // the word for ending
    // Adds the digit in full-width form by counting up from full-width zero, so ending 1 becomes
    // U+FF11. This works for a single digit.
    want.push_back(U'\uFF10' + static_cast<char32_t>(f_.ending));
    // The full-width space between the number and the ending's name. The test below also requires
    // some text after it.
    want.push_back(U'\u3000');
    std::u32string text;
    bool ok = scene_compiler::decodeUtf8(L(i).evtext, text);
    if (!ok || text.compare(0, want.size(), want) != 0 || text.size() <= want.size() || L(i).evmojiiro != "2" ||
        kind(i) != Kind::Text || !L(i).evzerufa.empty())
      fail("line ", i, " is not the title line of ending ", f_.ending, ": \"", L(i).evtext, "\"");
  }
}

std::vector<std::string> FactChecker::run() {
  // A wrong line count does not stop the run, because the later checks guard against lines past
  // the end.
  if (n() != f_.lines) fail("has ", n(), " lines, not ", f_.lines);
  // The checks use one index for both scene and analysis, so both must have the same number of
  // lines. An empty scene has nothing further to look at.
  if (n() == 0 || a_.lines.size() != s_.lines.size()) return problems_;
  pictures();
  paths();
  placement();
  speakers();
  return problems_;
}

}  // namespace

// The static reference makes build() run once, on the first call. Later calls return the same
// table.
const std::map<int, SceneFacts>& sceneFacts() {
  static const std::map<int, SceneFacts>& facts = build();
  return facts;
}

const std::vector<SameLines>& sameLines() {
  static const std::vector<SameLines> same = [] {
    std::vector<SameLines> v;
    // The three warnings differ only in lines 2-4, the outbursts in line 2
    // and their code.
    for (int b : {206, 207}) v.push_back({205, b, {{0, 1}}, false, false});
    for (int b : {209, 210}) v.push_back({208, b, {{0, 1}, {3, 6}}, true, false});
    for (int h = 0; h < 3; ++h)
      for (int band : {1, 2}) {
        // Compares the low scene of each heroine with her middle and high ones, for Tuzu 115 with
        // 116 and 117. Codes are ignored because the high band carries the warmer bundle.
        v.push_back({112 + 3 * h, 112 + 3 * h + band, {{0, 26}, {33, 34}}, true, false});
        v.push_back({167 + 3 * h, 167 + 3 * h + band, {{0, 16}}, false, true});
      }
    for (int b = 122; b <= 129; ++b) v.push_back({121, b, {{0, 2}, {4, 7}}, true, false});
    for (int b = 135; b <= 142; ++b) v.push_back({134, b, {{0, 5}, {11, 12}}, true, false});
    return v;
  }();
  return same;
}

// The analysis must have been made from this scene, because the two are read line by line
// together.
std::vector<std::string> checkFacts(const Scene& scene, const Analysis& analysis, const SceneFacts& facts) {
  return FactChecker(scene, analysis, facts).run();
}

// Finds slips in the facts themselves, such as a line number beyond the stated length, before a
// scene is compared with them.
std::vector<std::string> checkFactsFit(const SceneFacts& f) {
  std::vector<std::string> problems;
  auto inside = [&](int line, const char* what) {
    if (line < 0 || line >= f.lines)
      problems.push_back("scene " + std::to_string(f.id) + ": " + what + " line " + std::to_string(line) +
                         " lies outside its " + std::to_string(f.lines) + " lines");
  };
  // The end of a background span is not tested, since it may be kLast.
  for (const Span& s : f.backgrounds) inside(s.from, "background from");
  for (const Span& s : f.spriteLines) inside(s.from, "sprite from"), inside(std::min(s.to, f.lines - 1), "sprite to");
  if (f.music)
    for (auto [line, act] : *f.music) inside(line, "music");
  for (const auto& c : f.choices)
    for (int line : c) inside(line, "label");
  // Both ends of a jump have to exist: the line that leads away and the line it leads to.
  for (auto [line, target] : f.targets) inside(line, "target from"), inside(target, "target");
  for (auto [line, code] : f.codeAt) inside(line, "code");
  for (const auto& c : f.codesIn) inside(c.to, "codes to");
  for (int line : f.closing) inside(line, "closing");
  for (auto [line, k] : f.kindAt) inside(line, "kind");
  for (auto [line, s] : f.spriteAt) inside(line, "sprite");
  for (auto [line, s] : f.slotAt) inside(line, "slot");
  if (f.titleLine >= 0) inside(f.titleLine, "title");
  // End action 4 and four slots belong together in both directions: a jump without its slots is
  // reported, and so are four slots on a path that does not jump.
  for (const PathFact& p : f.paths)
    if ((p.end == 4) != (p.slots.size() == 4))
      problems.push_back("scene " + std::to_string(f.id) + ": a path that jumps names its four slots");
  return problems;
}

std::vector<std::string> checkSame(const Scene& a, const Scene& b, const SameLines& same) {
  std::vector<std::string> problems;
  for (auto [from, to] : same.spans)
    for (int i = from; i <= to; ++i) {
      auto at = static_cast<size_t>(i);
      // A line that either scene lacks is reported as a problem of its own, and the loop goes on
      // with the rest of the span.
      if (at >= a.lines.size() || at >= b.lines.size()) {
        problems.push_back("scenes " + std::to_string(a.id) + " and " + std::to_string(b.id) + " lack line " +
                           std::to_string(i));
        continue;
      }
      // Works on copies, so that blanking the ignored fields does not change the scenes.
      scenes::SceneLine x = a.lines[at], y = b.lines[at];
      // Blanking the field on both sides makes it compare equal without a special case below.
      if (same.ignoreCodes) x.evkoukando = y.evkoukando = "";
      if (same.ignoreFaces) x.evhyoujou = y.evhyoujou = "";
      // Compares field by field, and one message covers a line however many of its fields differ.
      bool equal = x.evhaikei == y.evhaikei && x.evhuku == y.evhuku && x.evhyoujou == y.evhyoujou &&
                   x.evtext == y.evtext && x.evmojiiro == y.evmojiiro && x.evzerufa == y.evzerufa &&
                   x.evensyutu == y.evensyutu && x.evsentaku == y.evsentaku && x.evdousa == y.evdousa &&
                   x.evkoukando == y.evkoukando;
      if (!equal)
        problems.push_back("scenes " + std::to_string(a.id) + " and " + std::to_string(b.id) + " differ on line " +
                           std::to_string(i));
    }
  return problems;
}

}  // namespace harvest::scenecheck
