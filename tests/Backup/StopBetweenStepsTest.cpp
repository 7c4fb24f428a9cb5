// The program stopped (killed) after any step of a restore, or the power cut
// then: the next start finds Data holding a whole pair.

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

#include "Source/StoreDataFoldersCopy.h"
#include "tests/Backup/BackupFixture.h"
#include "tests/Backup/ForwardingFileSystem.h"

namespace vk {
namespace {

using testing::BackupBench;
using testing::Describe;
using testing::ExpectWhole;
using testing::FixedClock;
using testing::Pair;
using testing::Story;
using testing::TellStory;

// Passes through to a base until `limit` changes were made; from then on
// every change fails and changes nothing, as after a stop. Reads go on.
class StoppingFileSystem : public testing::ForwardingFileSystem {
 public:
  StoppingFileSystem(platform::FileSystem& base, int limit) : ForwardingFileSystem(base), limit_(limit) {}

  int Changes() const { return changes_; }
  bool Stopped() const { return changes_ >= limit_; }

  platform::OpenResult Open(const std::string& path, platform::OpenMode mode) override {
    if (mode != platform::OpenMode::ReadExisting && !Change()) return {};
    platform::OpenResult result = ForwardingFileSystem::Open(path, mode);
    if (result.Handle) result.Handle = std::make_unique<StoppingFile>(std::move(result.Handle), *this);
    return result;
  }
  bool DeleteFile(const std::string& path) override { return Change() && ForwardingFileSystem::DeleteFile(path); }
  bool CreateFolder(const std::string& path) override { return Change() && ForwardingFileSystem::CreateFolder(path); }
  bool RemoveFolder(const std::string& path) override { return Change() && ForwardingFileSystem::RemoveFolder(path); }
  bool CopyFile(const std::string& from, const std::string& to, bool overwrite) override {
    return Change() && ForwardingFileSystem::CopyFile(from, to, overwrite);
  }
  bool RenameFile(const std::string& from, const std::string& to) override {
    return Change() && ForwardingFileSystem::RenameFile(from, to);
  }

 private:
  class StoppingFile : public testing::ForwardingFile {
   public:
    StoppingFile(std::unique_ptr<platform::File> base, StoppingFileSystem& fs)
        : ForwardingFile(std::move(base)), fs_(fs) {}
    size_t WriteAt(int64_t offset, const void* buffer, size_t n) override {
      return fs_.Change() ? ForwardingFile::WriteAt(offset, buffer, n) : 0;
    }
    bool Truncate(int64_t size) override { return fs_.Change() && ForwardingFile::Truncate(size); }
    bool Flush() override { return fs_.Change() && ForwardingFile::Flush(); }
    std::string LastError() const override { return fs_.Stopped() ? "stopped" : ForwardingFile::LastError(); }

   private:
    StoppingFileSystem& fs_;
  };

  // Counts a change; false once the program has stopped.
  bool Change() {
    if (Stopped()) return false;
    ++changes_;
    return true;
  }

  int limit_;
  int changes_ = 0;
};

// The next start on a disk finds Data holding a whole pair, before or after
// the restore (only after it once the restore returned true), that opens
// whole, and the state before the restore kept.
void ExpectNextStartFindsAWholePair(platform::MemoryFileSystem& disk, const Story& story, const Pair& before,
                                    const Pair& restored, bool returned, const std::string& where) {
  SCOPED_TRACE(where);
  FixedClock clock;
  TStore next{disk, clock.Clock()};
  next.SetProgramFolder(BackupBench::kProgram);
  std::string missing;
  EXPECT_TRUE(next.CheckData(missing, "Data"));
  EXPECT_EQ(missing, "");
  const Pair data = BackupBench::PairIn(disk, BackupBench::kData);
  EXPECT_TRUE(data == (returned ? restored : before) || (!returned && data == restored))
      << "Data holds " << Describe(data, story) << (returned ? " after the restore returned" : "");
  EXPECT_NO_THROW(next.Open(false, "Data"));
  EXPECT_TRUE(next.IsOpen());
  if (next.IsOpen()) ExpectWhole(next, where);
  for (const std::string& path : disk.FilePaths()) {
    EXPECT_EQ(path.find("/prog/Data/vorkel.jnl."), std::string::npos) << "a journal set aside: " << path;
  }
  // The state before the restore is never lost either.
  bool kept = false;
  for (const char* folder : {BackupBench::kData, BackupBench::kSafety, BackupBench::kTmp}) {
    kept = kept || BackupBench::PairIn(disk, folder) == before;
  }
  EXPECT_TRUE(kept);
}

// A restore from the folder on the bench's disk, the program stopped after
// `limit` changes: its answer when it ran to its end, nothing when stopped.
std::optional<bool> RestoreStopped(BackupBench& bench, const char* from, int limit) {
  StoppingFileSystem stopping(bench.power, limit);
  TStore store{stopping, bench.clock.Clock()};
  store.SetProgramFolder(BackupBench::kProgram);
  bool returned = false;
  try {
    store.Open(false, "Data");
    returned = store.RestoreFrom(from);
  } catch (const Exception&) {
    // stopped: the next start is what counts
  }
  if (stopping.Stopped()) return std::nullopt;
  return returned;
}

// The first stop of a restore that falls between its renames into a folder.
int StopBetweenRenames(const char* from, const std::string& into) {
  for (int limit = 0; limit < 200; ++limit) {
    BackupBench bench;
    TellStory(bench);
    bench.store.Close();
    RestoreStopped(bench, from, limit);
    if (bench.memory.Contents(into + "/pair.replacing").value_or(std::vector<uint8_t>{}).size() != 0 &&
        bench.memory.FileExists(into + "/moves.dat.new") && !bench.memory.FileExists(into + "/store.dat.new"))
      return limit;
  }
  ADD_FAILURE() << "no stop between the renames";
  return 0;
}

// With power cuts: the story's last operation leaves its journal emptied in
// the cache only, as every operation does, and an earlier restore what it
// left unflushed; a power cut after the restore, at any step of it, may bring
// back whatever was not flushed.
TEST(StopBetweenSteps, NextStartFindsAWholePairInData) {
  struct Case {
    const char* name;
    const char* from;
    const char* earlier;  // a restore from there first, not cut
    bool earlierStopped;  // between its renames, and finished by a start
  } cases[] = {
      {"restore from a folder", "/prog/Save", nullptr, false},
      {"undo from the safety folder", BackupBench::kSafety, nullptr, false},
      {"restore after an earlier undo", "/prog/Save", BackupBench::kSafety, false},
      {"undo after an earlier restore", BackupBench::kSafety, "/prog/Save", false},
      {"undo after a stopped restore finished by a start", BackupBench::kSafety, "/prog/Save", true},
  };
  using Cut = platform::PowerCutFileSystem::Cut;
  for (const Case& c : cases) {
    const int earlierStop = c.earlierStopped ? StopBetweenRenames(c.earlier, BackupBench::kData) : 0;
    bool finished = false;
    int images = 0;
    for (int limit = 0; !finished && limit < 200; ++limit) {
      const std::string where = std::string(c.name) + ", stop after change " + std::to_string(limit);
      BackupBench bench;
      const Story story = TellStory(bench);
      if (c.earlierStopped) {
        bench.store.Close();
        RestoreStopped(bench, c.earlier, earlierStop);
        ASSERT_TRUE(bench.memory.FileExists(std::string(BackupBench::kData) + "/moves.dat.new")) << where;
        bench.store.Open(false, "Data");
        ASSERT_EQ(Describe(bench.In(BackupBench::kData), story), "the saved pair") << "the start finished it";
      } else if (c.earlier) {
        ASSERT_TRUE(bench.store.RestoreFrom(c.earlier)) << where;
      }
      const Pair before = bench.In(BackupBench::kData), restored = bench.In(c.from);
      ASSERT_NE(before, restored);
      bench.store.Close();
      const std::optional<bool> answer = RestoreStopped(bench, c.from, limit);
      finished = answer.has_value();
      const bool returned = answer.value_or(false);
      for (uint32_t k = 0; k < 6; ++k) {
        platform::MemoryFileSystem cut{platform::MemoryFileSystem::Folders::Strict};
        bench.power.CutInto(cut, k == 0 ? Cut::AllLost : k == 1 ? Cut::AllKept : Cut::Drawn, k);
        ExpectNextStartFindsAWholePair(cut, story, before, restored, returned,
                                       where + ", power cut " + std::to_string(k));
        ++images;
      }
      ExpectNextStartFindsAWholePair(bench.memory, story, before, restored, returned, where);
    }
    EXPECT_TRUE(finished) << c.name << " never ran to its end";
    std::cout << c.name << ": " << images << " power-cut images\n";
  }
}

// An undo stopped between its renames into tmp; at the next undo another
// program holds tmp's last fresh file, so that copy cannot be finished and
// tmp is cleared; then the power fails. A marker the cut brought back would
// finish tmp's old pair at the undo after, which would take it for the only
// copy of an earlier state and put it over the safety copy.
TEST(StopBetweenSteps, TmpClearedAfterAnUndoCutShortStaysCleared) {
  const int stop = StopBetweenRenames(BackupBench::kSafety, BackupBench::kTmp);
  BackupBench bench;
  const Story story = TellStory(bench);
  bench.store.Close();
  RestoreStopped(bench, BackupBench::kSafety, stop);
  {
    const std::string fresh = std::string(BackupBench::kTmp) + "/moves.dat.new";
    const platform::OpenResult held = bench.memory.Open(fresh, platform::OpenMode::ReadExisting);
    ASSERT_TRUE(held.Handle);
    bench.store.Open(false, "Data");
    EXPECT_FALSE(bench.store.RestoreFrom(BackupBench::kSafety));
  }
  bench.store.Close();
  using Cut = platform::PowerCutFileSystem::Cut;
  for (uint32_t k = 0; k < 6; ++k) {
    SCOPED_TRACE("power cut " + std::to_string(k));
    platform::MemoryFileSystem disk{platform::MemoryFileSystem::Folders::Strict};
    bench.power.CutInto(disk, k == 0 ? Cut::AllLost : k == 1 ? Cut::AllKept : Cut::Drawn, k);
    TStore next{disk, bench.clock.Clock()};
    next.SetProgramFolder(BackupBench::kProgram);
    next.Open(false, "Data");
    next.AddGoods("D", "Product D", "2.50", "4.00", "3", "");
    const Pair worked = BackupBench::PairIn(disk, BackupBench::kData);
    EXPECT_TRUE(next.RestoreFrom(BackupBench::kSafety));
    EXPECT_EQ(Describe(BackupBench::PairIn(disk, BackupBench::kData), story), "the safety pair");
    EXPECT_EQ(BackupBench::PairIn(disk, BackupBench::kSafety), worked);
  }
}

// Copies out of Data, stopped after any step: the folder they go to holds its
// old pair or the new one once its next use has finished what was begun.
TEST(StopBetweenSteps, CopyFolderHoldsAWholePairOnItsNextUse) {
  constexpr const char* kDay = "/prog/Hist/2026-12-08";  // the bench clock's day
  struct Case {
    const char* name;
    const char* target;
    bool daily;  // else a save
  } cases[] = {
      {"save", "/prog/Save", false},
      {"daily copy", kDay, true},
  };
  for (const Case& c : cases) {
    bool finished = false;
    for (int limit = 0; !finished && limit < 200; ++limit) {
      SCOPED_TRACE(std::string(c.name) + ", stop after change " + std::to_string(limit));
      BackupBench bench;
      const Story story = TellStory(bench);
      bench.store.Close();
      const Pair before = bench.In(c.target);
      StoppingFileSystem stopping(bench.memory, limit);
      {
        TStore store{stopping, bench.clock.Clock()};
        store.SetProgramFolder(BackupBench::kProgram);
        try {
          if (c.daily) {
            store.Backup(store.DailyCopyName(), false);
          } else {
            store.Open(false, "Data");
            store.SaveTo(c.target);
          }
        } catch (const Exception&) {
          // stopped: the next start is what counts
        }
        finished = !stopping.Stopped();
      }
      if (bench.memory.FolderExists(c.target)) {
        EXPECT_TRUE(FinishInterruptedCopy(bench.memory, c.target, {"store.dat", "moves.dat"}));
      }
      const Pair after = bench.In(c.target);
      EXPECT_TRUE(after == before || after == story.Current) << "the copy holds " << Describe(after, story);
      EXPECT_EQ(bench.In(BackupBench::kData), story.Current);
      if (finished) {
        EXPECT_EQ(after, story.Current);
      }
    }
    EXPECT_TRUE(finished) << c.name << " never ran to its end";
  }
}

}  // namespace
}  // namespace vk
