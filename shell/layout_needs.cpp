/*
 * Keeps a table of the element names the game needs at each listed screen position and turns away
 * a layout that lacks them. loadGameLayout reads the file with its positions bounded, then passes
 * the result to missingFromLayout, which walks the table from layoutNeeds and gathers one message
 * per deficient position. The helpers ahead of the table expand numbered and nested names. A
 * screen that starts using a new named element needs it entered here, or its absence goes
 * unreported.
 */
#include "shell/layout_needs.h"

#include "shell/screen_sequence.h"

namespace harvest {

namespace {

using Names = std::vector<std::string>;

// stem1 ... stemN, each followed by `child`.
void numbered(Names& out, std::string_view stem, int first, int last, std::string_view child = "") {
  // Both ends are included: "zen", 1 to 27 with ".hito" gives "zen1.hito" up to "zen27.hito". A
  // first above last adds nothing.
  for (int n = first; n <= last; ++n) out.push_back(std::string(stem) + std::to_string(n) + std::string(child));
}

// The tap animation and the parts of the series it shows: part 0 is a
// face, parts 1-7 each carry a face named like part 0.
void tapAnimation(Names& out, const std::string& animation, const std::vector<std::string_view>& series) {
  out.push_back(animation);
  for (std::string_view s : series)
    for (int part = 0; part < 8; ++part) {
      // For "hisyo.ugoki" and "ugokimotoB", part 3 adds "hisyo.ugoki.ugokimotoB3" and then its
      // face, "hisyo.ugoki.ugokimotoB3.ugokimotoB0".
      const std::string name = animation + "." + std::string(s) + std::to_string(part);
      out.push_back(name);
      if (part > 0) out.push_back(name + "." + std::string(s) + "0");
    }
}

Names field() {
  Names n = {"text_field", "bt_enterue1", "bt_enterue3", "bt_enterue4", "meibo", "timkaku", "timkaku.timbar",
             "hisyo",      "bt_iintyo",   "kyoukanmc",   "sisetumc",    "situtyoumc", "itemmc", "bt_enterserihu",
             "min15",      "min30",       "hr1",         "hr3",         "hr8",   "loadmc", "loadmc.kanjikano",
             "loadmc.kanjituzu", "loadmc.kanjihos"};
  numbered(n, "zen", 1, 27);
  numbered(n, "zen", 1, 27, ".hito");
  numbered(n, "mk", 1, 27);
  numbered(n, "mk", 1, 27, ".newitem");
  numbered(n, "bt_entersita", 1, 5);
  tapAnimation(n, "hisyo.ugoki", {"ugokimoto", "ugokimotoB", "ugokimotoC", "ugokimotoD"});
  return n;
}

// A purchase page: its entries, then buttons first..last (the entries',
// back, decide, yes, no).
Names purchasePage(int entries, int firstButton, int lastButton) {
  Names n = {"rankmc", "text_field", "mcsentakusi"};
  numbered(n, "buy", 1, entries);
  // The four shared buttons follow the entries' own, so lastButton must be firstButton + entries +
  // 3: 4 entries from 6 end at 13, 10 entries from 14 end at 27.
  numbered(n, "bt_menu", firstButton, lastButton);
  return n;
}

Names councilMainPage() {
  Names n = {"seitokai1", "rankmc", "text_field", "bt_iintyogal", "bt_sinariost", "bt_enterue2"};
  numbered(n, "kazu", 1, 4);
  numbered(n, "bt_menu", 1, 5);
  return n;
}

Names pictureBook() {
  Names n = {"zentai", "text_get", "bt_zukan11", "bt_zukan12", "bt_zukan14"};
  numbered(n, "text_get", 1, 8);
  numbered(n, "ck", 1, 10);
  numbered(n, "bt_zukan", 1, 10);
  return n;
}

Names gallery(std::string_view series) {
  Names n = {"bt_iintyoback", "bt_iintyo"};
  tapAnimation(n, "tmp.ugoki", {series});
  return n;
}

Names scene() {
  return {"ch",          "ch.evhaikei", "ch.chkao", "ch.mes", "ch.mes.text", "ch.mes.sentext1_1", "ch.mes.sentext1_2",
          "ch.mes.sentext1_3", "ch.mes.zerufa", "ch.nullwhite"};
}

}  // namespace

const std::vector<LayoutNeed>& layoutNeeds() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. An empty element list, as at positions 1 and 12, still demands that a screen exists
  // there.
  static const std::vector<LayoutNeed> needs = {
      {1, "the loading screen", {}},
      {11, "the title", {"syokikawin", "bt_enter", "bt_entersaido", "bt_enterend", "bt_enterinit"}},
      {12, "the transition", {}},
      {21, "the field", field()},
      {22, "the council", councilMainPage()},
      {23, "the secretary page", purchasePage(4, 6, 13)},
      {24, "the instructor page", purchasePage(10, 14, 27)},
      {25, "the facility page", purchasePage(10, 28, 41)},
      {26, "the room chief page", purchasePage(10, 42, 55)},
      {31, "the item shop", purchasePage(4, 56, 63)},
      {32, "the picture book", pictureBook()},
      {34, "the gallery of secretary 1", gallery("ugokimoto")},
      {35, "the gallery of secretary 2", gallery("ugokimotoB")},
      {36, "the gallery of secretary 3", gallery("ugokimotoC")},
      {37, "the gallery of secretary 4", gallery("ugokimotoD")},
      {163, "the scene", scene()},
      {168, "the scene's buttons", {"bt_serihu", "bt_sentaku1", "bt_sentaku2", "bt_sentaku3"}},
  };
  return needs;
}

std::string missingFromLayout(const platform::Layout& layout, std::string_view source) {
  std::string out;
  for (const LayoutNeed& need : layoutNeeds()) {
    const platform::ScreenSpec* s = layout.screenAt(need.position);
    if (!s) {
      out += std::string(source) + ": no screen at position " + std::to_string(need.position) + " for " +
             std::string(need.screen) + "\n";
      // Without a screen there are no elements to compare; going on to the next position lets one
      // run report every gap.
      continue;
    }
    std::string lacks;
    for (const std::string& name : need.elements) {
      bool there = false;
      // An element counts when its `at` is empty, meaning no limit on positions, or when it holds
      // this one. A matching name that is limited to other positions is still reported as lacking.
      for (const auto& e : s->elements)
        if (e.name == name && (e.at.empty() || e.at.count(need.position))) there = true;
      if (!there) lacks += (lacks.empty() ? "" : ", ") + name;
    }
    if (!lacks.empty())
      out += std::string(source) + ":" + std::to_string(s->line) + ": screen " + s->name + " lacks what " +
             std::string(need.screen) + " uses: " + lacks + "\n";
  }
  return out;
}

std::optional<platform::Layout> loadGameLayout(const std::filesystem::path& file, std::string& error) {
  platform::LayoutRules rules;
  rules.lastPosition = kLastPosition;
  auto layout = platform::Layout::load(file, error, rules);
  if (!layout) return std::nullopt;
  // Replaces whatever `error` held, so a layout that passes leaves it empty, and one that parses
  // but lacks something is refused with the full list.
  error = missingFromLayout(*layout, file.filename().string());
  if (!error.empty()) {
    error.pop_back();  // the last line's end
    return std::nullopt;
  }
  return layout;
}

}  // namespace harvest
