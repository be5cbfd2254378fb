/*
 * Feeds sequences of focus and minimise reports to a Presence and compares what each call returns.
 * Losing the focus or being minimised puts the game in the background, and it comes back only when
 * both are undone. A new Presence already counts as being in the foreground.
 */
#include <gtest/gtest.h>

#include "desktop/window.h"

namespace harvest::desktop {
namespace {

using Change = Presence::Change;

// Window reports in the order a desktop sends them, and the notices the
// game must get: one per crossing, never two in a row of the same kind.
TEST(Presence, EachCrossingIsOneNoticeWhateverTheOrderOfWindowReports) {
  enum class Report { Focus, Blur, Minimise, Restore };
  struct Case {
    const char* what;
    std::vector<Report> reports;
    // One entry for each report, None included, so entry i answers report i.
    std::vector<Change> notices;
  } cases[] = {
      {"focus moves to another window and back",
       {Report::Blur, Report::Focus},
       {Change::ToBackground, Change::ToForeground}},
      {"minimising also takes the focus",
       {Report::Blur, Report::Minimise, Report::Restore, Report::Focus},
       {Change::ToBackground, Change::None, Change::None, Change::ToForeground}},
      {"restored before the focus returns",
       {Report::Minimise, Report::Blur, Report::Focus, Report::Restore},
       {Change::ToBackground, Change::None, Change::None, Change::ToForeground}},
      {"the first focus of a new window is no return", {Report::Focus, Report::Restore}, {Change::None, Change::None}},
      {"repeated reports change nothing",
       {Report::Blur, Report::Blur, Report::Focus, Report::Focus},
       {Change::ToBackground, Change::None, Change::ToForeground, Change::None}},
  };
  for (const auto& c : cases) {
    Presence p;
    std::vector<Change> got;
    // For Minimise, Blur, Focus, Restore the third answer is None: the focus is back but the
    // window is still minimised, so only Restore gives ToForeground.
    for (Report r : c.reports) {
      if (r == Report::Focus) got.push_back(p.focus(true));
      if (r == Report::Blur) got.push_back(p.focus(false));
      if (r == Report::Minimise) got.push_back(p.minimise(true));
      if (r == Report::Restore) got.push_back(p.minimise(false));
    }
    EXPECT_EQ(got, c.notices) << c.what;
  }
}

}  // namespace
}  // namespace harvest::desktop
