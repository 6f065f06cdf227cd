/*
 * Puts saving and loading under stress: writes cut short, a process killed in the middle of a
 * save, and thousands of damaged files. The rule behind all of it is that the save path holds one
 * complete state, old or new, and that loading yields either valid content or a fresh record.
 * SavedState supplies records that can be recognised by number, Mutator damages their text, and
 * the random engines have fixed seeds. Faults set through FileFaults stay on until Reset, so they
 * are cleared before results are read back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "SaveFolder.h"
#include "core/userdata/PersistentData.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"

namespace {

using Stage = GameViewUtil::Stage;

// The i-th of a series of saved states; each differs from its neighbours in several keys, so a file mixing two
// writes cannot pass for either.
PersistentData SavedState(int i) {
  // State 3, for example, has cvParam 3, SoundOn false, stages 0 to 3 playable, stage 3 completed
  // and stage 21 starred as true. The playable list already starts with stage 0, so the loop
  // begins at 1 to avoid a duplicate, which loading would drop.
  PersistentData d;
  d.cvParam = i;
  d.SoundOn = i % 2 == 0;
  d.version = "state " + std::to_string(i);
  for (int s = 1; s <= i % GameViewUtil::kStageCount; ++s) d.playableStageList.push_back(static_cast<Stage>(s));
  d.completeStageMap.Set(static_cast<Stage>(i % GameViewUtil::kStageCount), true);
  d.staredStageMap.Set(static_cast<Stage>((i * 7) % GameViewUtil::kStageCount), i % 3 == 0);
  return d;
}

using SaveReliabilityTest = SaveFolderTest;

TEST_F(SaveReliabilityTest, AWriteCutShortAtAnyByteKeepsTheLastCompletedState) {
  PersistentData& first = Reload();
  first = SavedState(1);
  first.SaveData();
  const std::string completed = SavedBytes().value_or("");
  // The length of the new text, not of the one on disk, since the cut falls in the write of state
  // 2.
  const size_t length = SavedState(2).ToFileText().size();

  for (size_t n = 0; n <= length; ++n) {
    PersistentData& d = Reload();
    ASSERT_EQ(d, SavedState(1)) << "after a write stopped at " << n;
    d = SavedState(2);
    // Allows n bytes to be written. Any n below length breaks the save off, so the file must still
    // hold state 1; n equal to length lets the whole text through.
    FileFaults::StopAfterBytes(n);
    d.SaveData();
    FileFaults::Reset();
    if (n < length) {
      EXPECT_EQ(SavedBytes(), completed) << "stopped at " << n;
    } else {
      EXPECT_EQ(Reload(), SavedState(2));
      // Puts state 1 back on disk after the one save that succeeded, because the failed-rename
      // check below expects to find it.
      Reload() = SavedState(1);
      PersistentData::instance().SaveData();
    }
    EXPECT_FALSE(TemporaryFileLeft()) << n;
    EXPECT_FALSE(File::Exists(BadPath())) << n;
  }

  // Changes the record in memory only; nothing reaches the disk before SaveData.
  Reload() = SavedState(3);
  FileFaults::FailRenames(true);
  PersistentData::instance().SaveData();
  FileFaults::Reset();
  EXPECT_EQ(Reload(), SavedState(1)) << "a failed rename keeps the old file";
}

// Saves state after state in a child process and kills it at seeded moments; the file must always hold one of
// the states the child finished or was finishing, never the defaults and never a mix.
TEST_F(SaveReliabilityTest, AProcessKilledWhileSavingLeavesASavedState) {
  Reload() = SavedState(1);
  PersistentData::instance().SaveData();
  // The fixed seed repeats the waits from run to run, but the exact moment of the kill still
  // depends on scheduling.
  std::mt19937 random(1707);
  int lastSaved = 1;

  for (int round = 0; round < 24; ++round) {
    const int waitFor = std::uniform_int_distribution<int>(1, 12)(random);
    const int spin = std::uniform_int_distribution<int>(0, 400000)(random);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const int base = lastSaved;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      // Drops the record inherited through fork, so the child starts from what is on disk.
      PersistentData::Reset();
      for (int i = base + 1; i < base + 100000; ++i) {
        PersistentData& d = PersistentData::instance();
        d = SavedState(i);
        d.SaveData();
        // The number is sent only after SaveData has returned. A kill between the two leaves state
        // i on disk with i - 1 as the last number reported.
        if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) break;
      }
      // Ends the child without running exit handlers or flushing the stdio buffers copied from the
      // parent, and keeps it from going on with the test.
      _exit(0);
    }
    // The parent must give up its write end, or the draining loop after the kill would never see
    // the end of the pipe and would block.
    close(pipeFds[1]);
    int reported = base;
    for (int got = 0; got < waitFor;) {
      int value = 0;
      if (read(pipeFds[0], &value, sizeof value) != static_cast<ssize_t>(sizeof value)) break;
      reported = value;
      ++got;
    }
    // Shifts the kill to varying points within a save; volatile keeps the empty loop from being
    // optimised away.
    volatile int spun = 0;
    for (int k = 0; k < spin; ++k) spun = k;
    (void)spun;
    kill(child, SIGKILL);
    int status = 0;
    // Once this returns the child is gone and the file can no longer change, so it can be read.
    waitpid(child, &status, 0);
    // Numbers sent but not yet read are still in the pipe. Without draining them, reported would
    // lag and the check below would fail on good files.
    for (int value = 0; read(pipeFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);)
      reported = value;
    close(pipeFds[0]);

    PersistentData& loaded = Reload();
    ASSERT_NE(loaded, PersistentData{}) << "round " << round;
    const int state = loaded.cvParam;
    // If the child last reported 8, the file may hold 8, or 9 when the kill came after the new
    // file was in place but before its number was sent.
    EXPECT_TRUE(state == reported || state == reported + 1)
        << "round " << round << ": file holds state " << state << ", the child last finished " << reported;
    EXPECT_EQ(loaded, SavedState(state)) << "round " << round;
    EXPECT_FALSE(File::Exists(BadPath())) << "round " << round;
    // The next child starts one above the state really on disk, which may be one more than was
    // reported.
    lastSaved = state;
  }
}

// Variants of a good save file, each made by one seeded change.
class Mutator {
 public:
  explicit Mutator(uint32_t seed) : random_(seed) {}

  std::string Mutate(const std::string& text) {
    // Cases 0 to 7 are listed, and 8 falls to the default.
    switch (Pick(9)) {
      // The cut may fall anywhere from 0 bytes to the full length, so now and then the text comes
      // out unchanged.
      case 0: return text.substr(0, Pick(text.size() + 1));
      case 1: {
        std::string t = text;
        for (size_t flips = 1 + Pick(3); flips > 0; --flips)
          t[Pick(t.size())] ^= static_cast<char>(1u << Pick(8));
        return t;
      }
      case 2: return ReplaceValue(text, WrongValue());
      case 3: return ReplaceValue(text, HugeNumber());
      case 4: return DuplicateKey(text);
      case 5: return DropKey(text);
      // Between none and all three bytes of the mark, and nothing after it.
      case 6: return std::string("\xEF\xBB\xBF").substr(0, Pick(4));
      case 7: {
        std::string t = text;
        t.insert(Pick(t.size() + 1), std::string(1 + Pick(4), static_cast<char>(Pick(256))));
        return t;
      }
      default: return ReplaceInList(text);
    }
  }

 private:
  // Gives a number from 0 to n - 1. For n of 0 it returns 0, since the range would otherwise wrap
  // around to a huge upper bound.
  size_t Pick(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

  JsonValue Object(const std::string& text) { return JsonParse(text.substr(3)).value; }
  std::string Text(const JsonValue& o) { return "\xEF\xBB\xBF" + JsonWrite(o); }

  JsonValue WrongValue() {
    const JsonValue values[] = {JsonValue(nullptr), JsonValue(false), JsonValue(-1), JsonValue(2.5),
                                JsonValue("1"),     JsonValue::MakeArray(), JsonValue::MakeObject()};
    return values[Pick(std::size(values))];
  }
  JsonValue HugeNumber() {
    const JsonValue values[] = {JsonValue(int64_t{INT64_MAX}), JsonValue(int64_t{INT64_MIN}), JsonValue(1e308),
                                JsonValue(-1e308), JsonValue(int64_t{4294967296})};
    return values[Pick(std::size(values))];
  }
  std::string ReplaceValue(const std::string& text, const JsonValue& value) {
    JsonValue o = Object(text);
    o.Set(o.members()[Pick(o.members().size())].first, value);
    return Text(o);
  }
  std::string ReplaceInList(const std::string& text) {
    JsonValue o = Object(text);
    // The chosen member need not be a list; whatever it held is replaced by an array.
    const auto& [key, list] = o.members()[Pick(o.members().size())];
    JsonValue changed = JsonValue::MakeArray();
    for (const JsonValue& e : list.items()) changed.Append(Pick(3) == 0 ? HugeNumber() : e);
    // Half the time this adds a number from -20 to 59, which falls inside the stages 0 to 38 or on
    // either side of them. The cast comes before the subtraction so that a pick of 5 gives -15 and
    // does not wrap as unsigned.
    changed.Append(Pick(2) == 0 ? WrongValue() : JsonValue(static_cast<int>(Pick(80)) - 20));
    o.Set(key, changed);
    return Text(o);
  }
  std::string DuplicateKey(const std::string& text) {
    JsonValue o = Object(text);
    const auto& [key, value] = o.members()[Pick(o.members().size())];
    std::string member = "\"" + key + "\":" + JsonWrite(Pick(2) == 0 ? WrongValue() : value);
    // Works on the raw text, because setting a key on a parsed object cannot give it twice. The
    // new member goes just before the closing brace, the last byte.
    std::string t = text;
    return t.insert(t.size() - 1, "," + member);
  }
  std::string DropKey(const std::string& text) {
    JsonValue o = Object(text);
    JsonValue out = JsonValue::MakeObject();
    const size_t dropped = Pick(o.members().size());
    for (size_t i = 0; i < o.members().size(); ++i)
      if (i != dropped) out.Set(o.members()[i].first, o.members()[i].second);
    return Text(out);
  }

  std::mt19937 random_;
};

bool ListIsOfDistinctStages(const std::vector<Stage>& list) {
  std::vector<bool> seen(GameViewUtil::kStageCount, false);
  for (Stage s : list) {
    const auto n = static_cast<int32_t>(s);
    // The range is tested before the lookup, since a number outside it would index past the end of
    // seen. A list such as 0, 5, 5 fails on its third entry.
    if (n < 0 || n >= GameViewUtil::kStageCount || seen[static_cast<size_t>(n)]) return false;
    seen[static_cast<size_t>(n)] = true;
  }
  return true;
}

TEST_F(SaveReliabilityTest, MutatedFilesLoadToTheirValidContentOrToAQuarantinedFreshRecord) {
  std::vector<std::string> goods;
  for (int i : {1, 17, 38}) goods.push_back(SavedState(i).ToFileText());
  goods.push_back(PersistentData{}.ToFileText());
  Mutator mutator(20240517);

  for (int variant = 0; variant < 4000; ++variant) {
    const std::string bytes = mutator.Mutate(goods[static_cast<size_t>(variant) % goods.size()]);
    WriteSaveFile(bytes);
    // Removes what an earlier variant left, so that a .bad file found later belongs to this one.
    // Delete has to succeed for an absent file too, as on the first pass.
    ASSERT_TRUE(File::Delete(BadPath()));
    // Asks the parser directly whether these bytes count as a record; the checks below are chosen
    // by its answer.
    const bool readable = PersistentData::FromFileText(bytes).has_value();

    PersistentData& d = Reload();
    EXPECT_TRUE(ListIsOfDistinctStages(d.playableStageList)) << variant;
    EXPECT_TRUE(ListIsOfDistinctStages(d.doneTutorialList)) << variant;
    EXPECT_TRUE(d._keyList.empty() && d._valueList.empty() && d._keyList2.empty() && d._valueList2.empty() &&
                d._keyListGuide.empty() && d._valueListGuide.empty())
        << variant;
    if (!readable) {
      EXPECT_EQ(d, PersistentData{}) << variant;
    }

    // Whatever was loaded must survive a save and a reload unchanged.
    PersistentData copy = d;
    // The text is made from a copy, so d stays exactly as loaded for the comparison.
    EXPECT_EQ(PersistentData::FromFileText(copy.ToFileText()), d) << variant;

    // Writing to disk is slow, so the setting aside of bad files is checked on every tenth variant.
    if (variant % 10 == 0) {
      // A copy is needed because d refers to the shared record, which Reload forgets.
      const PersistentData before = d;
      d.SaveData();
      // A readable file must leave no .bad file at all; an unreadable one must be found there with
      // its bytes unchanged.
      EXPECT_EQ(File::ReadAllBytes(BadPath()), readable ? std::nullopt : std::optional<std::string>(bytes))
          << variant;
      EXPECT_EQ(Reload(), before) << variant;
    }
  }
}

}  // namespace
