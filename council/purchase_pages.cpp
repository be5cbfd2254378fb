#include "council/purchase_pages.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "council/council_main_page.h"
#include "council/purchase_prices.h"
#include "shell/game.h"
#include "shell/safe_math.h"

namespace harvest {

namespace {

// `sentaku`: one confirmation state shared by all pages, as only one is on
// screen at a time.
enum Confirmation : int32_t { idle = 0, description = 1, question = 2, result = 3 };

struct PurchasePage;
using Refresh = void (*)(Game&, const PurchasePage&);
// Applies a yes to entry k; false when the points do not reach the price.
using Purchase = bool (*)(GameState&, const PurchasePage&, int32_t k);
using OwnershipFlag = int32_t& (*)(GameState&, int64_t k);

// Panel states after the descriptions 1..n.
struct PanelStates {
  int question, done, cancelled, notEnough;
};

struct PurchasePage {
  int position;
  int entries;
  int firstEntryButton;  // bt_menuN of entry 1; the others follow in order
  int back, decide, yes, no;
  int32_t GameState::*selection;
  OwnershipFlag owned;        // nullptr: items are never owned
  int32_t GameState::*level;  // the level in use the page sets; nullptr on the shop
  std::span<const int32_t> prices;
  Purchase purchase;
  Refresh refresh;
  bool decideShownWhenIdle;
  PanelStates panel;
};

template <auto Family>
int32_t& flagOf(GameState& s, int64_t k) {
  return (s.*Family)[k];
}

constexpr const char* kPanel = "mcsentakusi";

// Entry buttons 3-10 of a ranked page stand in four columns, in rows of four.
constexpr std::array<double, 4> kColumns = {69, 184, 299, 413};

std::string menuButton(int n) { return "bt_menu" + std::to_string(n); }
std::string entryPicture(int k) { return "buy" + std::to_string(k); }

// checkimg: every secretary is always offered.
void checkimg(Game& g, const PurchasePage& p) {
  GameState& s = g.state;
  for (int k = 1; k <= p.entries; ++k) {
    int state = k == s.*p.level ? 3 : p.owned(s, k) == 1 ? 2 : 1;
    g.setState(entryPicture(k), state);
  }
  showRankAndPoints(g);
}

// checkimg2-4: the rank offers entries up to one above itself; entries
// beyond are locked unless owned, and only offered or owned ones can be
// tapped. A rank matching no bound locks nothing.
void checkimgRanked(Game& g, const PurchasePage& p) {
  GameState& s = g.state;
  applyRankRule(s);
  const int32_t rank = rankNumber(s);
  const int32_t inUse = s.*p.level;
  for (int k = 1; k <= p.entries; ++k) {
    const bool owned = p.owned(s, k) == 1;
    const bool offered = k <= rank + 1;
    const bool locked = rank != 0 && !offered;
    if (k >= 3) {
      const std::string button = menuButton(p.firstEntryButton + k - 1);
      if (offered || owned)
        g.setX(button, kColumns[static_cast<size_t>((k - 1) % 4)]);
      else
        g.hide(button);
    }
    int state = k == inUse ? 3 : owned ? 2 : locked ? 4 : 1;
    g.setState(entryPicture(k), state);
  }
  showRankAndPoints(g);
}

// checkimg5: the active boost item is marked.
void checkimg5(Game& g, const PurchasePage& p) {
  const GameState& s = g.state;
  for (int k = 1; k <= p.entries; ++k) g.setState(entryPicture(k), 1);
  if (s.tmpitemflg == 1 && s.tmpitema >= 1 && s.tmpitema <= p.entries) g.setState(entryPicture(s.tmpitema), 5);
  showRankAndPoints(g);
}

// Entry 1 is free; an owned entry goes back in use for free; a first
// purchase pays and earns a chatter ticket. A flag that is neither 0 nor 1
// buys nothing.
bool buyRanked(GameState& s, const PurchasePage& p, int32_t k) {
  int32_t& flag = p.owned(s, k);
  if (k == 1 || flag == 1) {
    s.*p.level = k;
    return true;
  }
  const int64_t price = prices::priceOf(p.prices, k);
  if (flag != 0 || s.tmppoint < price) return false;
  s.tmppoint = static_cast<int32_t>(s.tmppoint - price);
  flag = 1;
  s.*p.level = k;
  s.tmpevserihunornd = addWrap(s.tmpevserihunornd, 1);
  return true;
}

// Items can be bought again at any time; each purchase replaces the active
// item and starts its count afresh.
bool buyItem(GameState& s, const PurchasePage& p, int32_t k) {
  const int64_t price = prices::priceOf(p.prices, k);
  if (s.tmppoint < price) return false;
  s.tmppoint = static_cast<int32_t>(s.tmppoint - price);
  s.tmpitema = k;
  s.tmpitemno = 0;
  s.tmpitemflg = 1;
  return true;
}

constexpr std::array<PurchasePage, 5> kPages = {{
    // secretary
    {.position = 23,
     .entries = 4,
     .firstEntryButton = 6,
     .back = 10,
     .decide = 11,
     .yes = 12,
     .no = 13,
     .selection = &GameState::tmp,
     .owned = &flagOf<&GameState::tmphisyokounyuu>,
     .level = &GameState::tmpsenzokuhisyo,
     .prices = prices::kSecretary,
     .purchase = &buyRanked,
     .refresh = &checkimg,
     .decideShownWhenIdle = true,
     .panel = {.question = 5, .done = 6, .cancelled = 7, .notEnough = 8}},
    // instructor
    {.position = 24,
     .entries = 10,
     .firstEntryButton = 14,
     .back = 24,
     .decide = 25,
     .yes = 26,
     .no = 27,
     .selection = &GameState::tmp2,
     .owned = &flagOf<&GameState::tmpkyoukankounyuu>,
     .level = &GameState::tmpkyoukan,
     .prices = prices::kInstructor,
     .purchase = &buyRanked,
     .refresh = &checkimgRanked,
     .decideShownWhenIdle = false,
     .panel = {.question = 11, .done = 12, .cancelled = 13, .notEnough = 14}},
    // facility
    {.position = 25,
     .entries = 10,
     .firstEntryButton = 28,
     .back = 38,
     .decide = 39,
     .yes = 40,
     .no = 41,
     .selection = &GameState::tmp3,
     .owned = &flagOf<&GameState::tmpsisetukounyuu>,
     .level = &GameState::tmpsisetu,
     .prices = prices::kFacility,
     .purchase = &buyRanked,
     .refresh = &checkimgRanked,
     .decideShownWhenIdle = false,
     .panel = {.question = 11, .done = 12, .cancelled = 13, .notEnough = 14}},
    // room chief
    {.position = 26,
     .entries = 10,
     .firstEntryButton = 42,
     .back = 52,
     .decide = 53,
     .yes = 54,
     .no = 55,
     .selection = &GameState::tmp4,
     .owned = &flagOf<&GameState::tmpsitutyoukounyuu>,
     .level = &GameState::tmpsitutyou,
     .prices = prices::kRoomChief,
     .purchase = &buyRanked,
     .refresh = &checkimgRanked,
     .decideShownWhenIdle = false,
     .panel = {.question = 11, .done = 12, .cancelled = 13, .notEnough = 14}},
    // item shop
    {.position = 31,
     .entries = 4,
     .firstEntryButton = 56,
     .back = 60,
     .decide = 61,
     .yes = 62,
     .no = 63,
     .selection = &GameState::tmp5,
     .owned = nullptr,
     .level = nullptr,
     .prices = prices::kItem,
     .purchase = &buyItem,
     .refresh = &checkimg5,
     .decideShownWhenIdle = true,
     .panel = {.question = 5, .done = 6, .cancelled = 7, .notEnough = 8}},
}};

constexpr int kFirstButton = 6;
constexpr int kLastButton = 63;

const PurchasePage* pageOfButton(int n) {
  for (const PurchasePage& p : kPages)
    if (n >= p.firstEntryButton && n <= p.no) return &p;
  return nullptr;
}

void click(Game& g) { g.sound.play(Sound::soundON, Channel::none); }

void tapEntry(Game& g, const PurchasePage& p, int32_t k) {
  GameState& s = g.state;
  if (s.sentaku != idle) return;
  s.*p.selection = k;
  g.setState(kPanel, k);
  g.show(kPanel);
  g.show(menuButton(p.decide));
  s.sentaku = description;
  click(g);
}

void tapDecide(Game& g, const PurchasePage& p) {
  GameState& s = g.state;
  if (s.sentaku == description) {
    g.setState(kPanel, p.panel.question);
    g.hide(menuButton(p.decide));
    g.show(menuButton(p.yes));
    g.show(menuButton(p.no));
    s.sentaku = question;
    click(g);
  } else if (s.sentaku == result) {
    g.setState(kPanel, 1);
    g.hide(kPanel);
    if (!p.decideShownWhenIdle) g.hide(menuButton(p.decide));
    s.sentaku = idle;
    click(g);
  }
}

// Leaves the question for the result; the panel state is the caller's.
void answer(Game& g, const PurchasePage& p) {
  g.show(menuButton(p.decide));
  g.hide(menuButton(p.yes));
  g.hide(menuButton(p.no));
  click(g);
}

void tapYes(Game& g, const PurchasePage& p) {
  GameState& s = g.state;
  if (s.sentaku != question) return;
  answer(g, p);
  const bool done = p.purchase(s, p, s.*p.selection);
  g.setState(kPanel, done ? p.panel.done : p.panel.notEnough);
  s.sentaku = result;
  p.refresh(g, p);
}

void tapNo(Game& g, const PurchasePage& p) {
  GameState& s = g.state;
  if (s.sentaku != question) return;
  answer(g, p);
  g.setState(kPanel, p.panel.cancelled);
  s.sentaku = result;
}

void tapBack(Game& g) {
  GameState& s = g.state;
  if (s.sentaku != idle) return;
  g.hide(kPanel);
  g.sequence.moveTo("seitokai1", false);
  s.sentaku = idle;
  click(g);
}

// bt_menuNck: every button of the pages runs its own handler; the page it
// belongs to is the one on screen.
template <int N>
void bt_menuck(Game& g) {
  const PurchasePage* p = pageOfButton(N);
  if (!p) return;
  if (N < p->firstEntryButton + p->entries)
    tapEntry(g, *p, N - p->firstEntryButton + 1);
  else if (N == p->back)
    tapBack(g);
  else if (N == p->decide)
    tapDecide(g, *p);
  else if (N == p->yes)
    tapYes(g, *p);
  else if (N == p->no)
    tapNo(g, *p);
}

template <size_t... I>
constexpr std::array<Handler, sizeof...(I)> buttonHandlers(std::index_sequence<I...>) {
  return {&bt_menuck<kFirstButton + static_cast<int>(I)>...};
}
constexpr auto kButtonHandlers = buttonHandlers(std::make_index_sequence<kLastButton - kFirstButton + 1>{});

void setUpPage(Game& g, const PurchasePage& p) {
  for (int n = p.firstEntryButton; n <= p.no; ++n)
    g.attachTap(menuButton(n), kButtonHandlers[static_cast<size_t>(n - kFirstButton)]);
  g.hide(kPanel);
  g.hide(menuButton(p.yes));
  g.hide(menuButton(p.no));
  if (!p.decideShownWhenIdle) g.hide(menuButton(p.decide));
  p.refresh(g, p);
  g.state.*p.selection = 0;
}

}  // namespace

void purchasePageSetup(Game& g) {
  for (const PurchasePage& p : kPages)
    if (p.position == g.sequence.position()) setUpPage(g, p);
}

}  // namespace harvest
