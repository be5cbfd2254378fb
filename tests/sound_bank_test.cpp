/*
 * Tests the sound bank at three levels. Held audio completes loads one at a time to expose the
 * order of the loading chain, a real session runs on a folder with spoilt files, and games on the
 * title check music and one-shot plays against the recorded events. The music tests also follow
 * two fields of the game state: saiseityu is 0 for no music, 1 for playing and 2 for paused in the
 * background, and soundno keeps the last track started.
 */
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/file_storage.h"
#include "shell/game.h"
#include "test_support.h"

namespace harvest {
namespace {

using testing::ScriptedGame;
using testing::TempDir;

// Audio whose loads complete only when the test says so, failing the files
// it is told to fail.
class HeldAudio final : public platform::Audio {
 public:
  // Looked up when a load completes, not when it is requested.
  std::set<std::string> failing;
  std::vector<std::string> loads;
  size_t mostInFlight = 0;

  // Does not call `done`, so the load stays in flight until completeOldest. Ids count the loads
  // from 1 and are not reused, so loading a file again gives it a new id.
  platform::SoundId load(const std::string& file, LoadDone done) override {
    loads.push_back(file);
    pending_.push_back({file, std::move(done)});
    mostInFlight = std::max(mostInFlight, pending_.size());
    return static_cast<platform::SoundId>(loads.size());
  }
  // The end callback is dropped, so a play on this audio never reports its end.
  platform::PlaybackId playOnce(platform::SoundId, PlaybackEnded) override { return ++plays_; }
  platform::PlaybackId playMusic(platform::SoundId, double, int) override { return ++plays_; }
  void stop(platform::PlaybackId) override {}

  size_t inFlight() const { return pending_.size(); }
  void completeOldest() {
    // The entry is taken out before `done` runs, because the callback may request the next load
    // and so push onto the same queue. There must be a load in flight.
    auto [file, done] = std::move(pending_.front());
    pending_.pop_front();
    done(failing.count(file) == 0);
  }

 private:
  std::deque<std::pair<std::string, LoadDone>> pending_;
  int plays_ = 0;
};

// A game on held audio and otherwise headless parts.
struct HeldGame {
  // Members are built in this order: the storage needs the folder, and the game needs everything
  // above it, so it stays last and is destroyed first.
  TempDir dir;
  HeldAudio audio;
  platform::FileStorage storage{dir.path()};
  platform::ManualClock clock;
  platform::ScriptedRandom random{1};
  platform::RecordingApplication app;
  platform::TimerService timers;
  Game game{Platform{audio, storage, clock, random, app, timers, testing::gameLayout()}};

  // Completes loads one by one; the game must wait at position 1 with
  // exactly one load in flight until the last has completed.
  void completeChain() {
    // Completing a load makes the chain request the next within the same call, so one load is in
    // flight again at the top of each round. A failed ASSERT leaves only this helper, not the test
    // that called it.
    for (int i = 0; i < kSoundCount; ++i) {
      ASSERT_EQ(audio.inFlight(), 1u) << "step " << i + 1;
      ASSERT_EQ(game.sequence.position(), 1) << "step " << i + 1;
      audio.completeOldest();
    }
    EXPECT_EQ(audio.inFlight(), 0u);
    EXPECT_FALSE(game.sound.loading());
  }
};

std::vector<std::string> filesInLoadOrder(int passes) {
  std::vector<std::string> files;
  for (int p = 0; p < passes; ++p)
    for (std::string_view f : kSoundFiles) files.emplace_back(f);
  return files;
}

TEST(SoundChain, LoadsInTableOrderOneAtATimeWhateverFails) {
  struct Case {
    const char* name;
    std::set<std::string> failing;
  };
  std::set<std::string> everyFile;
  for (std::string_view f : kSoundFiles) everyFile.emplace(f);
  // Failures at both ends, in the middle and throughout: the chain has to go on after each and
  // still reach position 2.
  const Case cases[] = {
      {"all load", {}},
      {"the first and the last fail", {"sound1.mp3", "click1.mp3"}},
      {"a music track fails", {"bgm_end.mp3"}},
      {"every load fails", everyFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldGame g;
    g.audio.failing = c.failing;
    g.game.start();
    g.completeChain();
    // A file that fails is neither retried nor does it end the chain, so the list is one full pass
    // in each case.
    EXPECT_EQ(g.audio.loads, filesInLoadOrder(1));
    EXPECT_EQ(g.audio.mostInFlight, 1u);
    EXPECT_EQ(g.game.sequence.position(), 2);
    EXPECT_TRUE(g.game.sequence.playing());
  }
}

TEST(SoundChain, EveryPassThroughPositionOneLoadsAllAgain) {
  HeldGame g;
  g.game.start();
  g.completeChain();
  const platform::SoundId firstGet = g.game.sound.sound(Sound::soundget);
  g.game.dispatch([&] { g.game.sequence.moveTo(1, false); });
  // Until its own step, each field keeps the sound of the last pass.
  EXPECT_EQ(g.game.sound.sound(Sound::soundget), firstGet);
  g.completeChain();
  EXPECT_EQ(g.audio.loads, filesInLoadOrder(2));
  // The held audio numbers its loads, so the file loaded k-th has id k in the first pass and
  // kSoundCount + k in the second.
  EXPECT_NE(g.game.sound.sound(Sound::soundget), firstGet);
  EXPECT_EQ(g.game.sequence.position(), 2);
}

TEST(SoundChain, ARestartWhileLoadingWaitsForTheLoadInFlight) {
  HeldGame g;
  g.game.start();
  // Five loads complete, which leaves the sixth in flight when the restart comes.
  for (int i = 0; i < 5; ++i) g.audio.completeOldest();
  g.game.dispatch([&] { g.game.sequence.moveTo(1, false); });
  // The restart adds no load of its own while one is under way.
  EXPECT_EQ(g.audio.inFlight(), 1u);
  g.audio.completeOldest();  // step 6 completes; the new chain begins
  g.completeChain();
  EXPECT_EQ(g.audio.mostInFlight, 1u);
  // The six files of the abandoned pass, then the whole table from its beginning.
  std::vector<std::string> expected(kSoundFiles.begin(), kSoundFiles.begin() + 6);
  for (std::string_view f : kSoundFiles) expected.emplace_back(f);
  EXPECT_EQ(g.audio.loads, expected);
  EXPECT_EQ(g.game.sequence.position(), 2);
}

// Sound files in a folder of their own: the committed ones, some of them
// spoilt.
class SpoiltSounds : public ::testing::Test {
 protected:
  // Works on a copy in a temporary folder, so the committed sounds stay as they are. The session
  // is made last, when the files are already in their final state.
  void SetUp() override {
    const std::filesystem::path from = std::filesystem::path(HARVEST_ASSETS_DIR) / "sounds";
    const std::filesystem::path to = assets_.path() / "sounds";
    std::filesystem::create_directories(to);
    for (std::string_view f : kSoundFiles) std::filesystem::copy_file(from / f, to / f);
    std::filesystem::remove(to / "get.mp3");                             // missing
    std::ofstream(to / "sound1.mp3", std::ios::trunc) << "not a sound";  // not an MP3
    std::ofstream(to / "click1.mp3", std::ios::trunc);                   // empty
    std::filesystem::resize_file(to / "bgm_bad.mp3", 1000);              // cut short mid-frame
    // The copied file has to go first, since a directory cannot be created under a name already in
    // use.
    std::filesystem::remove(to / "op.mp3");
    std::filesystem::create_directory(to / "op.mp3");  // unreadable as a file

    driver::SessionOptions options;
    options.dataDir = data_.path();
    options.assetsDir = assets_.path();
    session_ = std::make_unique<driver::Session>(options, testing::gameLayout());
  }

  // Takes the events since the last call and drops those of other kinds, so a test must not expect
  // to find them later.
  std::vector<platform::RecordingAudio::Event> eventsOf(platform::RecordingAudio::Event::Kind kind) {
    std::vector<platform::RecordingAudio::Event> out;
    for (auto& e : session_->audio().takeEvents())
      if (e.kind == kind) out.push_back(e);
    return out;
  }

  // Declared before the session, so the folders outlive it when the fixture is destroyed.
  TempDir assets_, data_;
  std::unique_ptr<driver::Session> session_;
};

TEST_F(SpoiltSounds, StartUpReachesTheTitleAndTheirPlaysAreSilent) {
  using Kind = platform::RecordingAudio::Event::Kind;
  session_->start();
  session_->runUpdates(9);
  Game& game = session_->game();
  EXPECT_EQ(game.sequence.position(), 11);
  // A load that fails is recorded too, so the count is that of the whole table.
  EXPECT_EQ(eventsOf(Kind::Load).size(), static_cast<size_t>(kSoundCount));

  struct Case {
    Sound sound;
    bool silent;
  };
  // The first four sounds belong to spoilt files and the last two to intact ones, which shows that
  // the damage does not spread.
  const Case cases[] = {{Sound::soundget, true}, {Sound::soundA, true},  {Sound::soundON, true},
                        {Sound::soundop, true},  {Sound::soundB, false}, {Sound::soundzukan1, false}};
  for (const Case& c : cases) {
    game.sound.play(c.sound, Channel::channel);
    session_->drain();
    auto plays = eventsOf(Kind::Play);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].file, fileOf(c.sound));
    EXPECT_EQ(plays[0].silent, c.silent) << plays[0].file;
  }

  // A silent track changes nothing else: the music state moves as usual.
  game.sound.BGM(5);
  // Track 5 uses the music file that was cut to 1000 bytes.
  auto music = eventsOf(Kind::Music);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_TRUE(music[0].silent);
  EXPECT_EQ(game.state.saiseityu, 1);
  EXPECT_EQ(game.state.soundno, 5);
}

// A game on the title with the committed sounds; `sounds` shows what BGM did.
struct TitleGame {
  ScriptedGame g;
  // The closing sounds command uses up the events of the start, so the next call reports just what
  // the test did.
  TitleGame() { g.run("start\nframes 9\nsounds\n"); }
  SoundBank& bank() { return g.game().sound; }
  GameState& state() { return g.game().state; }
  std::string sounds() { return g.run("sounds\n"); }
};

TEST(Music, SwitchFollowsItsStateTable) {
  struct Case {
    const char* name;
    std::vector<int32_t> before;  // calls that set the scene up
    int32_t kaitenflg;
    int32_t n;
    const char* sounds;
    int32_t saiseityu;
    int32_t soundno;
  };
  // Stopping leaves soundno alone, which is why the first row still expects 3 after {3, 0}. In the
  // background a start makes no sound: it sets saiseityu to 2 and records the track.
  const Case cases[] = {
      {"0 with nothing playing keeps soundno", {3, 0}, 0, 0, "", 0, 3},
      {"0 at the very start", {}, 0, 0, "", 0, 0},
      {"0 while playing stops", {3}, 0, 0, "music-stop\n", 0, 3},
      {"a start from silence", {}, 0, 8, "music 8\n", 1, 8},
      {"a start while playing is a second play, no stop", {2}, 0, 5, "music 5\n", 1, 5},
      {"9 does nothing", {3}, 0, 9, "", 1, 3},
      {"-1 does nothing", {3}, 0, -1, "", 1, 3},
      {"the largest number does nothing", {3}, 0, INT32_MAX, "", 1, 3},
      {"the smallest number does nothing", {3}, 0, INT32_MIN, "", 1, 3},
      {"a start in the background only marks it paused", {}, 1, 4, "", 2, 4},
      {"a second start in the background takes over", {6}, 1, 1, "", 2, 1},
      {"0 in the background gives up the paused track", {6}, 1, 0, "", 0, 6},
      {"9 in the background does nothing", {6}, 1, 9, "", 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleGame t;
    // Set before the preparing calls, so in the background rows those calls already happen in the
    // background: {6} leaves saiseityu 2 and soundno 6.
    t.state().kaitenflg = c.kaitenflg;
    for (int32_t n : c.before) t.bank().BGM(n);
    // Discards the events of the preparation, so the comparison below sees the one call under
    // test.
    t.sounds();
    t.bank().BGM(c.n);
    EXPECT_EQ(t.sounds(), c.sounds);
    EXPECT_EQ(t.state().saiseityu, c.saiseityu);
    EXPECT_EQ(t.state().soundno, c.soundno);
  }
}

TEST(Music, TracksPlayTheirOwnFileFromTheStartWith99Loops) {
  TitleGame t;
  for (int32_t n = 1; n <= 8; ++n) {
    // Stops the previous track so that each start comes from silence; in the first round there is
    // nothing to stop.
    t.bank().BGM(0);
    t.bank().BGM(n);
    const auto& events = t.g.session().audio().events();
    ASSERT_FALSE(events.empty());
    const auto& e = events.back();
    EXPECT_EQ(e.kind, platform::RecordingAudio::Event::Kind::Music);
    // Tracks count from 1 and the array from 0. The next check goes the other way, from the file
    // back to the track.
    EXPECT_EQ(e.file, fileOf(kMusicTrackSounds[static_cast<size_t>(n - 1)]));
    EXPECT_EQ(musicTrackOfFile(e.file), n);
    EXPECT_EQ(e.startMs, 0);
    EXPECT_EQ(e.loops, 99);
    EXPECT_FALSE(e.silent);
  }
}

// The music rules of going to the background and coming back with a game
// loaded, which the foreground and background handlers apply.
void toBackground(TitleGame& t) {
  t.state().kaitenflg = 1;
  if (t.state().saiseityu == 1) {
    // The stop must come before the 2 is written. With saiseityu already 2, BGM(0) would give up
    // the paused track without stopping the sound, and nothing would resume.
    t.bank().BGM(0);
    t.state().saiseityu = 2;
  }
}
void toForeground(TitleGame& t) {
  // Cleared before the call to BGM, which would otherwise take the game to be in the background
  // still and merely mark the track as paused again.
  t.state().kaitenflg = 0;
  if (t.state().saiseityu == 2) {
    t.state().saiseityu = 1;
    t.bank().BGM(t.state().soundno);
  }
}

TEST(Music, ATrackStartedInTheBackgroundBeginsOnTheReturn) {
  TitleGame t;
  t.bank().BGM(7);
  toBackground(t);
  EXPECT_EQ(t.sounds(), "music 7\nmusic-stop\n");
  // A scene line changes the track while away: nothing may sound yet.
  t.bank().BGM(0);
  // BGM(0) has just taken saiseityu from 2 to 0; this start puts it back to 2 with soundno 3, and
  // that is the track the return plays.
  t.bank().BGM(3);
  EXPECT_EQ(t.sounds(), "");
  toForeground(t);
  EXPECT_EQ(t.sounds(), "music 3\n");
  EXPECT_EQ(t.state().saiseityu, 1);
  EXPECT_EQ(t.state().soundno, 3);
}

TEST(Music, MusicStoppedInTheBackgroundStaysOffOnTheReturn) {
  TitleGame t;
  t.bank().BGM(2);
  toBackground(t);
  t.sounds();
  t.bank().BGM(0);  // the scene ended while away
  toForeground(t);
  EXPECT_EQ(t.sounds(), "");
  // With 0 instead of 2 the return finds nothing to resume, although soundno still names track 2.
  EXPECT_EQ(t.state().saiseityu, 0);
  EXPECT_EQ(t.state().soundno, 2);
}

TEST(OneShots, AreHeldWhereTheirPlayerSaysAndNeverStopped) {
  struct Case {
    // `held` is the holder passed to play, and the flags say which stored id must change. Being
    // held in channel does not imply listening: soundzukyun1 is held there without it.
    Sound sound;
    Channel held;
    bool inChannel, inChannela, listening;
  };
  const Case cases[] = {
      {Sound::soundget, Channel::channel, true, false, true},
      {Sound::soundA4, Channel::channel, true, false, true},
      {Sound::soundzukyun1, Channel::channel, true, false, false},  // the title's start voice
      {Sound::soundop, Channel::channela, false, true, false},
      {Sound::soundCk2, Channel::channela, false, true, false},
      {Sound::soundON, Channel::none, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(fileOf(c.sound)));
    TitleGame t;
    // Puts an earlier play into channel and lets it end, so the checks below compare against an id
    // already in use.
    t.bank().play(Sound::soundhelp, Channel::channel);
    t.g.session().drain();
    const platform::PlaybackId channel = t.bank().channel, channela = t.bank().channela;
    t.bank().play(c.sound, c.held);
    EXPECT_EQ(t.bank().channel != channel, c.inChannel);
    EXPECT_EQ(t.bank().channela != channela, c.inChannela);
    EXPECT_EQ(t.bank().listeningOnChannel(), c.listening);
    t.g.session().drain();  // the end of the play
    EXPECT_FALSE(t.bank().listeningOnChannel());
    // The record holds the two plays and no stop, so the second did not cut anything off.
    EXPECT_EQ(t.sounds(), "play help.mp3\nplay " + std::string(fileOf(c.sound)) + "\n");
  }
}

TEST(OneShots, OverlapFreelyAndLeaveTheMusicAlone) {
  TitleGame t;
  t.bank().BGM(7);
  t.bank().play(Sound::sound15m, Channel::channel);
  // Takes over channel from the play before it, which still runs to its end. Once both have ended
  // nothing is listened for, and the record shows no stop of either play or of the music.
  t.bank().play(Sound::sound30m, Channel::channel);
  t.bank().play(Sound::soundCk2, Channel::channela);
  t.g.session().drain();
  EXPECT_FALSE(t.bank().listeningOnChannel());
  EXPECT_EQ(t.sounds(), "music 7\nplay 15m.mp3\nplay 30m.mp3\nplay click2.mp3\n");
  EXPECT_EQ(t.state().saiseityu, 1);
  EXPECT_EQ(t.state().soundno, 7);
}

}  // namespace
}  // namespace harvest
