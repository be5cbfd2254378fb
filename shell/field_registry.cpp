/*
 * Gives numeric fields of the game state text names, so that a caller can reach one by string.
 * Constant tables describe whole numbers, reals and numbered families; on first use they are
 * flattened into one hash map from full name to locator. A locator holds no address, only the way
 * to the field, and findField applies it to the state it is given. The list of all names walks the
 * same tables, while the save keys are written out separately in their own order.
 */
#include "shell/field_registry.h"

#include <charconv>
#include <vector>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace harvest {

namespace {

struct WholeField {
  const char* name;
  int32_t GameState::*member;
};

struct RealField {
  const char* name;
  double GameState::*member;
};

// size must equal the family's own length: a larger one would create names for which at returns
// nullptr, and a smaller one would leave the last entries without a name.
struct FamilyField {
  const char* stem;
  int size;
  int32_t* (*at)(GameState&, int64_t n);
};

// The range check comes first because Family's operator[] answers a bad index with its scratch
// cell, and a pointer to that cell would pass for a real field.
template <auto Member>
int32_t* familyAt(GameState& s, int64_t n) {
  auto& family = s.*Member;
  return family.contains(n) ? &family[n] : nullptr;
}

// The deck is a plain array counted from 0, so it needs its own accessor: rs1 is rndsh[0] and rs45
// is rndsh[44].
int32_t* deckAt(GameState& s, int64_t n) {
  return n >= 1 && n <= 45 ? &s.rndsh[static_cast<size_t>(n - 1)] : nullptr;
}

constexpr WholeField kWhole[] = {
    {"point", &GameState::point},
    {"timeset", &GameState::timeset},
    {"itema", &GameState::itema},
    {"itemno", &GameState::itemno},
    {"itemflg", &GameState::itemflg},
    {"hasseikakuritu", &GameState::hasseikakuritu},
    {"karerukakuritu", &GameState::karerukakuritu},
    {"kkpt", &GameState::kkpt},
    {"senzokuhisyo", &GameState::senzokuhisyo},
    {"kyoukan", &GameState::kyoukan},
    {"sisetu", &GameState::sisetu},
    {"situtyou", &GameState::situtyou},
    {"imanorank", &GameState::imanorank},
    {"lvkanopi", &GameState::lvkanopi},
    {"lvtuzu", &GameState::lvtuzu},
    {"lvhoseri", &GameState::lvhoseri},
    {"kizukanopi", &GameState::kizukanopi},
    {"kizutuzu", &GameState::kizutuzu},
    {"kizuhoseri", &GameState::kizuhoseri},
    {"tomokanopi", &GameState::tomokanopi},
    {"tomotuzu", &GameState::tomotuzu},
    {"tomohoseri", &GameState::tomohoseri},
    {"lvkanopitmp", &GameState::lvkanopitmp},
    {"lvtuzutmp", &GameState::lvtuzutmp},
    {"lvhoseritmp", &GameState::lvhoseritmp},
    {"kizukanopitmp", &GameState::kizukanopitmp},
    {"kizutuzutmp", &GameState::kizutuzutmp},
    {"kizuhoseritmp", &GameState::kizuhoseritmp},
    {"tomokanopitmp", &GameState::tomokanopitmp},
    {"tomotuzutmp", &GameState::tomotuzutmp},
    {"tomohoseritmp", &GameState::tomohoseritmp},
    {"evnowserihu", &GameState::evnowserihu},
    {"evserihuno", &GameState::evserihuno},
    {"evserihunornd", &GameState::evserihunornd},
    {"tmprnd4", &GameState::tmprnd4},
    {"kuriaflg", &GameState::kuriaflg},
    {"tmpbomflg", &GameState::tmpbomflg},
    {"rndno", &GameState::rndno},
    {"tmprnd", &GameState::tmprnd},
    {"kisetu", &GameState::kisetu},
    {"tmppoint", &GameState::tmppoint},
    {"tmpsenzokuhisyo", &GameState::tmpsenzokuhisyo},
    {"tmpkyoukan", &GameState::tmpkyoukan},
    {"tmpsisetu", &GameState::tmpsisetu},
    {"tmpsitutyou", &GameState::tmpsitutyou},
    {"tmpevserihunornd", &GameState::tmpevserihunornd},
    {"tmpimanorank", &GameState::tmpimanorank},
    {"tmpitema", &GameState::tmpitema},
    {"tmpitemno", &GameState::tmpitemno},
    {"tmpitemflg", &GameState::tmpitemflg},
    {"gamenflg", &GameState::gamenflg},
    {"yomikomikannryou", &GameState::yomikomikannryou},
    {"haneiflg", &GameState::haneiflg},
    {"kaitenflg", &GameState::kaitenflg},
    {"mousedownflg", &GameState::mousedownflg},
    {"iintyotapugokityuu", &GameState::iintyotapugokityuu},
    {"saiseityu", &GameState::saiseityu},
    {"soundno", &GameState::soundno},
    {"sentaku", &GameState::sentaku},
    {"tmp", &GameState::tmp},
    {"tmp2", &GameState::tmp2},
    {"tmp3", &GameState::tmp3},
    {"tmp4", &GameState::tmp4},
    {"tmp5", &GameState::tmp5},
    {"imanopage", &GameState::imanopage},
    {"imanobangou", &GameState::imanobangou},
    {"mojicount", &GameState::mojicount},
    {"tmpsetrnd", &GameState::tmpsetrnd},
    {"lvkanopi2", &GameState::lvkanopi2},
    {"lvkanopi3", &GameState::lvkanopi3},
    {"lvtuzu2", &GameState::lvtuzu2},
    {"lvtuzu3", &GameState::lvtuzu3},
    {"lvhoseri2", &GameState::lvhoseri2},
    {"lvhoseri3", &GameState::lvhoseri3},
};

constexpr RealField kReal[] = {
    {"hun", &GameState::hun},     {"timhouti", &GameState::timhouti}, {"loop1", &GameState::loop1},
    {"loop2", &GameState::loop2}, {"timkidou", &GameState::timkidou},
};

constexpr FamilyField kFamilies[] = {
    {"k", 27, &familyAt<&GameState::k>},
    {"hisyokounyuu", 4, &familyAt<&GameState::hisyokounyuu>},
    {"kyoukankounyuu", 10, &familyAt<&GameState::kyoukankounyuu>},
    {"sisetukounyuu", 10, &familyAt<&GameState::sisetukounyuu>},
    {"situtyoukounyuu", 10, &familyAt<&GameState::situtyoukounyuu>},
    {"seito", 35, &familyAt<&GameState::seito>},
    {"getk", 35, &familyAt<&GameState::getk>},
    {"arubamukounyuu", 35, &familyAt<&GameState::arubamukounyuu>},
    {"bomflg", 3, &familyAt<&GameState::bomflg>},
    {"rs", 45, &deckAt},
    {"tmphisyokounyuu", 4, &familyAt<&GameState::tmphisyokounyuu>},
    {"tmpkyoukankounyuu", 10, &familyAt<&GameState::tmpkyoukankounyuu>},
    {"tmpsisetukounyuu", 10, &familyAt<&GameState::tmpsisetukounyuu>},
    {"tmpsitutyoukounyuu", 10, &familyAt<&GameState::tmpsitutyoukounyuu>},
    {"tmparubamukounyuu", 35, &familyAt<&GameState::tmparubamukounyuu>},
    {"sentakuno", 3, &familyAt<&GameState::sentakuno>},
    {"randamno", 4, &familyAt<&GameState::randamno>},
    {"reakakuritu", 30, &familyAt<&GameState::reakakuritu>},
    {"rank", 10, &familyAt<&GameState::rank>},
    {"np", 35, &familyAt<&GameState::np>},
    {"kanryoujikoku", 5, &familyAt<&GameState::kanryoujikoku>},
};

// Both ends are included: stem "k" from 1 to 27 gives "k1" to "k27", without leading zeros.
void appendFamily(std::vector<std::string>& out, const char* stem, int from, int to) {
  for (int n = from; n <= to; ++n) out.push_back(std::string(stem) + std::to_string(n));
}

}  // namespace

namespace {

// Where a name leads, resolved once so that a lookup is one hash probe
// (the save reader looks up all 241 keys on every read).
struct Locator {
  // Exactly one of whole, real and at is set in a map entry; n matters only with at.
  int32_t GameState::*whole = nullptr;
  double GameState::*real = nullptr;
  int32_t* (*at)(GameState&, int64_t) = nullptr;
  int64_t n = 0;
};

// Built once, on the first call, and not changed afterwards. The string_view keys only borrow
// their text, so that text must live as long as the map.
const std::unordered_map<std::string_view, Locator>& locators() {
  static const std::unordered_map<std::string_view, Locator> map = [] {
    static std::vector<std::string> familyNames;  // owns the keys of family entries
    // All family names are added before the map takes a view of any: a later push_back could move
    // the strings and leave earlier keys dangling. The scalar names are string literals and need
    // no owner.
    for (const auto& f : kFamilies) appendFamily(familyNames, f.stem, 1, f.size);
    std::unordered_map<std::string_view, Locator> m;
    for (const auto& f : kWhole) m.emplace(f.name, Locator{f.member, nullptr, nullptr, 0});
    for (const auto& f : kReal) m.emplace(f.name, Locator{nullptr, f.member, nullptr, 0});
    // i walks familyNames in the order it was filled, so both loops must visit kFamilies alike: k
    // takes slots 0 to 26, and slot 27 is "hisyokounyuu1", with n back at 1.
    size_t i = 0;
    for (const auto& f : kFamilies)
      for (int n = 1; n <= f.size; ++n) m.emplace(familyNames[i++], Locator{nullptr, nullptr, f.at, n});
    return m;
  }();
  return map;
}

}  // namespace

// Matching is exact, so "k05", "k28" and a bare "k" all give nullopt. The pointer in the result
// leads into s and is valid only while s lives.
std::optional<FieldRef> findField(GameState& s, std::string_view name) {
  const auto& map = locators();
  auto it = map.find(name);
  if (it == map.end()) return std::nullopt;
  const Locator& l = it->second;
  if (l.whole) return FieldRef{&(s.*l.whole), nullptr};
  if (l.real) return FieldRef{nullptr, &(s.*l.real)};
  return FieldRef{l.at(s, l.n), nullptr};
}

const std::vector<std::string>& allFieldNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& f : kWhole) out.emplace_back(f.name);
    for (const auto& f : kReal) out.emplace_back(f.name);
    for (const auto& f : kFamilies) appendFamily(out, f.stem, 1, f.size);
    return out;
  }();
  return names;
}

// The reader takes keys in this order, so inserting or moving one shifts those after it. Each name
// must also come from the tables above, or findField will not know it. Balance tables such as rank
// and np are left out.
const std::vector<std::string>& saveKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    appendFamily(out, "k", 1, 27);
    for (const char* k : {"point", "timhouti", "hun", "timeset", "imanorank", "senzokuhisyo"}) out.emplace_back(k);
    appendFamily(out, "hisyokounyuu", 1, 4);
    out.emplace_back("kyoukan");
    appendFamily(out, "kyoukankounyuu", 1, 10);
    out.emplace_back("situtyou");
    appendFamily(out, "situtyoukounyuu", 1, 10);
    out.emplace_back("sisetu");
    appendFamily(out, "sisetukounyuu", 1, 10);
    appendFamily(out, "seito", 1, 35);
    for (const char* k : {"itema", "itemno", "itemflg", "kuriaflg"}) out.emplace_back(k);
    appendFamily(out, "arubamukounyuu", 1, 35);
    appendFamily(out, "getk", 1, 35);
    for (const char* k : {"evserihuno", "evnowserihu", "lvkanopi", "lvtuzu", "lvhoseri", "evserihunornd",
                          "kizukanopi", "kizutuzu", "kizuhoseri", "tomokanopi", "tomotuzu", "tomohoseri"})
      out.emplace_back(k);
    appendFamily(out, "bomflg", 1, 3);
    appendFamily(out, "rs", 1, 45);
    out.emplace_back("rndno");
    out.emplace_back("tmprnd4");
    return out;
  }();
  return keys;
}

// NaN and infinities are settled first, so a NaN never shows a sign. Without a precision, to_chars
// gives the shortest digits that read back as the same double: 15.0 becomes "15" and 0.1 becomes
// "0.1".
std::string formatReal(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // Fixed notation can be long: the largest double has 309 digits before the point, and the
  // tiniest have over 300 zeros after it.
  char buf[512];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (ec != std::errc()) return "nan";
  std::string out(buf, p);
  // Negative zero prints as "-0", which would make two equal values differ as text.
  if (out == "-0") out = "0";
  return out;
}

}  // namespace harvest
