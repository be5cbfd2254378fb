#include "council/picture_book.h"

#include <array>
#include <string>
#include <utility>

#include "shell/game.h"

namespace harvest {

namespace {

constexpr int32_t kPictureBookTrack = 8;
constexpr int kPages = 4;
constexpr int kSlots = 10;
constexpr int kEntries = 35;

// Slot marks.
enum Mark : int { notObtained = 1, obtained = 2, noEntry = 3, album = 4 };

// The entry in slot k of page P, or 0 past the last entry.
int entryAt(int64_t page, int k) {
  const int64_t n = (page - 1) * kSlots + k;
  return n >= 1 && n <= kEntries ? static_cast<int>(n) : 0;
}

bool isObtained(const GameState& s, int n) { return n != 0 && s.seito.get(n) == 1; }

// The eight copies drawn around the count text form its outline.
void mojihaikei(Game& g) {
  const platform::Picture* count = g.picture("text_get");
  const std::string text = count ? count->text : std::string();
  for (int i = 1; i <= 8; ++i) g.setText("text_get" + std::to_string(i), text);
}

void showEntry(Game& g, int n) {
  g.state.imanobangou = n;
  g.setState("zentai", n);
  g.setText("text_get", std::to_string(g.state.getk.get(n)));
  mojihaikei(g);
}

void checksuru(Game& g) {
  const GameState& s = g.state;
  for (int k = 1; k <= kSlots; ++k) {
    const int n = entryAt(s.imanopage, k);
    const int mark = n == 0                         ? noEntry
                     : s.arubamukounyuu.get(n) == 1 ? album
                     : isObtained(s, n)             ? obtained
                                                    : notObtained;
    g.setState("ck" + std::to_string(k), mark);
  }
}

// item1-item10: a slot shows its entry only once it has been obtained.
void item(Game& g, int k) {
  const int n = entryAt(g.state.imanopage, k);
  if (!isObtained(g.state, n)) return;
  showEntry(g, n);
  g.sound.play(Sound::soundON, Channel::none);
}

// page1-page4: a page with nothing obtained cannot be opened; it opens on
// its lowest obtained entry.
void page(Game& g, int p) {
  if (p < 1 || p > kPages) return;
  int first = 0;
  for (int k = 1; k <= kSlots && first == 0; ++k)
    if (isObtained(g.state, entryAt(p, k))) first = entryAt(p, k);
  if (first == 0) return;
  g.state.imanopage = p;
  showEntry(g, first);
  checksuru(g);
  g.sound.play(Sound::soundON, Channel::none);
}

template <int K>
void bt_zukanck(Game& g) {
  item(g, K);
}

// Each side tries only its neighbouring page.
void bt_zukan11ck(Game& g) {
  if (g.state.imanopage > 1 && g.state.imanopage <= kPages) page(g, g.state.imanopage - 1);
}
void bt_zukan12ck(Game& g) {
  if (g.state.imanopage >= 1 && g.state.imanopage < kPages) page(g, g.state.imanopage + 1);
}

void bt_zukan14ck(Game& g) {
  g.sound.play(Sound::soundON, Channel::none);
  g.sound.BGM(0);
  g.sequence.moveTo("main", false);
}

template <size_t... I>
constexpr std::array<Handler, sizeof...(I)> slotHandlers(std::index_sequence<I...>) {
  return {&bt_zukanck<static_cast<int>(I) + 1>...};
}
constexpr auto kSlotHandlers = slotHandlers(std::make_index_sequence<kSlots>{});

}  // namespace

void pictureBookSetup(Game& g) {
  GameState& s = g.state;
  if (!(s.saiseityu == 1 && s.soundno == kPictureBookTrack)) {
    g.sound.BGM(0);
    g.sound.BGM(kPictureBookTrack);
  }
  for (int k = 1; k <= kSlots; ++k)
    g.attachTap("bt_zukan" + std::to_string(k), kSlotHandlers[static_cast<size_t>(k - 1)]);
  g.attachTap("bt_zukan11", &bt_zukan11ck);
  g.attachTap("bt_zukan12", &bt_zukan12ck);
  g.attachTap("bt_zukan14", &bt_zukan14ck);
  s.imanopage = 1;
  showEntry(g, 1);
  checksuru(g);
}

}  // namespace harvest
