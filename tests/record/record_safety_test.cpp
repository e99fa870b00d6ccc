// The record file's safety: a file that is not a sound record of this version is never written;
// a record that cannot be written now (read-only folder, full disk, locked) costs one line on
// standard error while the game plays on and every earlier entry stays; two games at once both
// keep everything; a game killed at any moment loses at most the puzzle on its board.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "platform/chance.h"
#include "record/entry.h"
#include "record/record_support.h"
#include "shell/puzzle_choice.h"
#include "support/child_process.h"

namespace tessal::record_test {
namespace {

using namespace std::chrono_literals;

// Keys that play the first `count` puzzles of a seed, each solved and dismissed.
std::string SeedGameKeys(std::uint32_t seed, int count, std::vector<int>* puzzles = nullptr) {
  platform::SetFixedSeed(seed);
  const std::vector<int> numbers = shell::GamePuzzles(count);
  std::string keys = "1";
  for (int number : numbers) keys += SolveKeys(number) + " ";
  if (puzzles != nullptr) *puzzles = numbers;
  return keys;
}

// A record of two entries made by the game itself: puzzle 1 solved, the next one left.
void MakeRecord(const Player& player) {
  ASSERT_EQ(
      player.Play("1" + SolveKeys(1) + " 1a", "2026-12-20T10:00:00+10", {"--puzzle", "1"}).status,
      0);
  ASSERT_EQ(Rows(player.Record()).size(), 2u);
}

std::vector<std::string> ErrorLines(const Outcome& run) {
  return Lines(run.err);
}

struct BadFile {
  const char* name;
  std::function<void(const std::filesystem::path&, const Player&)> make;
  const char* says;  // in the one line, after the file's name
};

// Files that are not a sound record of this version: the game plays a whole puzzle on, says so
// in one line naming the file, and leaves the file byte for byte; tessal stats says the same
// and exits 1.
TEST(RecordSafety, ADamagedForeignOrNewerFileIsNeverWritten) {
  const std::vector<BadFile> files = {
      {"random bytes",
       [](const std::filesystem::path& file, const Player&) {
         std::mt19937 bytes(7);
         std::string content(8192, '\0');
         for (char& c : content) c = static_cast<char>(bytes());
         cli_test::WriteFile(file, content);
       },
       "is not a Tessal record (not an SQLite database)"},
      {"a text file",
       [](const std::filesystem::path& file, const Player&) {
         cli_test::WriteFile(file, "my notes\n");
       },
       "is not a Tessal record"},
      {"another program's database",
       [](const std::filesystem::path& file, const Player&) {
         RunSql(file, "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('Ada');");
       },
       "is not a Tessal record (another program's database)"},
      {"a record of a newer version",
       [](const std::filesystem::path& file, const Player& player) {
         MakeRecord(player);
         std::filesystem::rename(player.Record(), file);
         RunSql(file, "PRAGMA user_version = 2; ALTER TABLE puzzle ADD COLUMN mood TEXT;");
       },
       "was written by a newer Tessal (record version 2, this one knows up to 1)"},
      {"a record cut short",
       [](const std::filesystem::path& file, const Player& player) {
         MakeRecord(player);
         std::filesystem::rename(player.Record(), file);
         std::filesystem::resize_file(file, 5000);
       },
       "is damaged"},
      {"a record with a page overwritten",
       [](const std::filesystem::path& file, const Player& player) {
         MakeRecord(player);
         std::filesystem::rename(player.Record(), file);
         std::string content = Bytes(file);
         for (std::size_t i = 4096 + 8; i < 8192; ++i) content[i] = static_cast<char>(i * 31);
         cli_test::WriteFile(file, content);
       },
       "is damaged"},
  };
  for (const BadFile& bad : files) {
    SCOPED_TRACE(bad.name);
    Player player;
    const std::filesystem::path file = player.Home() / "bad.sqlite3";
    bad.make(file, player);
    const std::string before = Bytes(file);
    const Outcome run = player.Run({"--headless", "--puzzle", "1", "--record", file.string(),
                                    "--keys", "1" + SolveKeys(1) + " " + SolveKeys(2)},
                                   "2026-12-21T10:00:00+10");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = ErrorLines(run);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(bad.says), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("playing without recording"), std::string::npos) << lines[0];
    EXPECT_EQ(Bytes(file), before);
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));

    const Outcome stats = player.Run({"stats", "--record", file.string()});
    EXPECT_EQ(stats.status, 1);
    EXPECT_EQ(stats.out, "");
    EXPECT_NE(stats.err.find(file.string()), std::string::npos) << stats.err;
    EXPECT_NE(stats.err.find(bad.says), std::string::npos) << stats.err;
    EXPECT_EQ(Bytes(file), before);
  }
}

// A record of version 0 (an empty database, as a first game leaves it when it is stopped before
// anything was written) is brought up to date.
TEST(RecordSafety, AnEmptyDatabaseBecomesARecord) {
  Player player;
  std::filesystem::create_directories(player.Record().parent_path());
  cli_test::WriteFile(player.Record(), "");
  ASSERT_EQ(player.Play("1" + SolveKeys(1), "2026-12-20T10:00:00+10", {"--puzzle", "1"}).err, "");
  EXPECT_EQ(Rows(player.Record()).size(), 1u);
}

// Runs a shell script in a mount namespace of its own, where it may mount a read-only folder or
// a small filesystem on `mount_point` for the game. A user who is not root gets root there and
// nowhere else (unshare -rm). Root needs no user namespace to mount, and inside a chroot, where a
// clean build machine may run the suite, a new one is refused; there the chroot's root is no
// mount of its own either, so its mounts cannot be made private and the script takes its mount
// away again when it ends, wherever it ends.
Outcome InMountNamespace(const Player& player, const std::string& mount_point,
                         const std::string& script) {
  static const bool private_tree =
      geteuid() == 0 &&
      cli_test::RunProgram("/usr/bin/unshare", {"-m", "--propagation", "private", "true"}).status ==
          0;
  std::vector<std::string> args;
  if (geteuid() != 0)
    args = {"-rm"};
  else
    args = {"-m", "--propagation", private_tree ? "private" : "unchanged"};
  for (const char* word : {"sh", "-ec"}) args.emplace_back(word);
  args.push_back("trap \"umount -l '" + mount_point + "' 2>/dev/null || true\" EXIT\n" + script);
  return cli_test::RunProgram("/usr/bin/unshare", args, player.Home(),
                              {{"HOME", player.Home().string()},
                               {"XDG_STATE_HOME", (player.Home() / "state").string()},
                               {"TZ", "UTC"},
                               {"TESSAL_TEST_CLOCK", "2026-12-21T10:00:00+10"},
                               {"TESSAL", TESSAL_BINARY}});
}

TEST(RecordSafety, AReadOnlyFolderCostsOneLineAndTheGamePlaysOn) {
  Player player;
  MakeRecord(player);
  const std::string folder = player.Record().parent_path().string();
  const std::string keys = "1" + SolveKeys(1) + " " + SolveKeys(2) + " ";
  const Outcome run = InMountNamespace(
      player, folder,
      "mount --bind '" + folder + "' '" + folder + "'\n" + "mount -o remount,bind,ro '" + folder +
          "'\n" + "! touch '" + folder + "/probe' 2>/dev/null\n" +
          "\"$TESSAL\" --headless --puzzle 1 --keys '" + keys + "' --record '" +
          player.Record().string() + "' --screenshot '" + player.Home().string() + "/after.png'\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = ErrorLines(run);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find("cannot record to " + player.Record().string()), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[0].find("the game goes on"), std::string::npos) << lines[0];
  // The game went on to the third puzzle's board.
  EXPECT_TRUE(std::filesystem::exists(player.Home() / "after.png"));
  EXPECT_EQ(Rows(player.Record()).size(), 2u);
  EXPECT_EQ(IntegrityCheck(player.Record()), "ok");
}

// A disk that fills: the record lives on a small filesystem that a filler file fills. With no
// room at all the game cannot even start its record; with room for the record's shared-memory
// file only, both puzzles of the game fail to be written. Either way one line says the disk is
// full, the game plays to its end and the entries kept before stay; once there is room again the
// next game records.
TEST(RecordSafety, AFullDiskCostsOneLineAndLosesNothingKept) {
  Player player;
  MakeRecord(player);
  const std::string disk = (player.Home() / "disk").string();
  const std::string out = (player.Home() / "out").string();
  std::filesystem::create_directories(disk);
  std::filesystem::create_directories(out);
  const std::string keys = "1" + SolveKeys(1) + " 1a";
  // Runs the game as STAGE, then keeps its status, its standard error and a copy of the record.
  auto game = [&](const std::string& stage) {
    return "\"$TESSAL\" --headless --puzzle 1 --keys '" + keys + "' --record '" + disk +
           "/record.sqlite3' 2>'" + out + "/" + stage + ".err' && echo 0 >'" + out + "/" + stage +
           ".status'\n" + "cp '" + disk + "/record.sqlite3' '" + out + "/" + stage + ".sqlite3'\n" +
           "[ ! -s '" + disk + "/record.sqlite3-wal' ] || cp '" + disk + "/record.sqlite3-wal' '" +
           out + "/" + stage + ".sqlite3-wal'\n";
  };
  const std::string filler = disk + "/filler";
  const Outcome run = InMountNamespace(
      player, disk,
      "mount -t tmpfs -o size=256k tessal-full '" + disk + "'\n" + "cp '" +
          player.Record().string() + "' '" + disk + "/record.sqlite3'\n" + "dd if=/dev/zero of='" +
          filler + "' bs=4096 2>/dev/null || true\n" + "[ \"$(df --output=avail '" + disk +
          "' | tail -1)\" -eq 0 ]\n" + game("none") + "truncate -s -32768 '" + filler + "'\n" +
          game("shm") + "rm '" + filler + "'\n" + game("room"));
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* stage : {"none", "shm"}) {
    SCOPED_TRACE(stage);
    const std::string prefix = out + "/" + stage;
    EXPECT_EQ(cli_test::ReadFile(prefix + ".status"), "0\n");
    const std::vector<std::string> lines = Lines(cli_test::ReadFile(prefix + ".err"));
    ASSERT_EQ(lines.size(), 1u) << cli_test::ReadFile(prefix + ".err");
    EXPECT_NE(lines[0].find("cannot record to " + disk + "/record.sqlite3: the disk is full"),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(IntegrityCheck(prefix + ".sqlite3"), "ok");
    EXPECT_EQ(Rows(prefix + ".sqlite3").size(), 2u);
  }
  EXPECT_NE(cli_test::ReadFile(out + "/shm.err").find("earlier records are kept"),
            std::string::npos);
  EXPECT_EQ(cli_test::ReadFile(out + "/room.err"), "");
  // With room again: the two earlier entries, and this game's puzzle solved and the next left.
  EXPECT_EQ(Rows(out + "/room.sqlite3").size(), 4u);
}

// Another program holds the record locked for longer than a write waits: one line, and the
// game plays on; the entry written after the lock is gone is there.
TEST(RecordSafety, ALockedFileCostsOneLineAndTheGamePlaysOn) {
  Player player;
  MakeRecord(player);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(player.Record().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const Outcome run = player.Play("1" + SolveKeys(1), "2026-12-21T10:00:00+10", {"--puzzle", "1"});
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = ErrorLines(run);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_NE(lines[0].find("another program holds it locked"), std::string::npos) << lines[0];
  EXPECT_EQ(Rows(player.Record()).size(), 2u);
  ASSERT_EQ(player.Play("1" + SolveKeys(1), "2026-12-22T10:00:00+10", {"--puzzle", "1"}).err, "");
  EXPECT_EQ(Rows(player.Record()).size(), 3u);
  EXPECT_EQ(IntegrityCheck(player.Record()), "ok");
}

// Two games at once on one record, each 150 puzzles: every entry of both is there, each game's
// in its order (the games are told apart by their dates).
TEST(RecordSafety, TwoGamesAtOnceBothKeepEverything) {
  Player player;
  constexpr int kPuzzles = 150;
  std::vector<int> first, second;
  const std::string keysA = SeedGameKeys(11, kPuzzles, &first);
  const std::string keysB = SeedGameKeys(12, kPuzzles, &second);
  auto start = [&](test::ChildProcess& game, const std::string& keys, const std::string& clock) {
    game.Start(TESSAL_BINARY,
               {"--headless", "--seed", keys == keysA ? "11" : "12", "--record",
                player.Record().string(), "--keys", keys},
               {{"TZ", "UTC"}, {"TESSAL_TEST_CLOCK", clock}});
  };
  // The record exists before, so that both games meet an existing file.
  MakeRecord(player);
  test::ChildProcess a, b;
  start(a, keysA, "2026-11-01T10:00:00+1");
  start(b, keysB, "2026-11-02T10:00:00+1");
  EXPECT_EQ(a.WaitForExit(120s), 0);
  EXPECT_EQ(b.WaitForExit(120s), 0);
  EXPECT_EQ(a.ErrorOutput(), "");
  EXPECT_EQ(b.ErrorOutput(), "");
  std::vector<int> gotA, gotB;
  for (const Row& row : Rows(player.Record())) {
    if (row.ending != "solved") continue;
    if (row.date == "2026-11-01") gotA.push_back(static_cast<int>(row.puzzle));
    if (row.date == "2026-11-02") gotB.push_back(static_cast<int>(row.puzzle));
  }
  EXPECT_EQ(gotA, first);
  EXPECT_EQ(gotB, second);
  EXPECT_EQ(Rows(player.Record()).size(), 2u + 2 * (kPuzzles + 1));
  EXPECT_EQ(IntegrityCheck(player.Record()), "ok");
}

// The number of entries a reader sees committed now.
long long CommittedRows(const std::filesystem::path& record) {
  sqlite3* db = nullptr;
  long long count = -1;
  if (sqlite3_open_v2(record.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM puzzle", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW) {
      count = sqlite3_column_int64(s, 0);
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return count;
}

// 100 games killed with SIGKILL at random moments, one after another on one record. Each game
// has a date of its own; after each kill the file passes the integrity check, holds every entry
// a reader saw committed before the kill, and each game's entries are the first of its puzzles,
// in order and whole.
TEST(RecordSafety, AHundredKillsLoseNothingCommitted) {
  Player player;
  constexpr int kPuzzles = 1500;  // more than any game gets through before its kill
  std::vector<int> puzzles;
  const std::string keys = SeedGameKeys(5, kPuzzles, &puzzles);
  std::mt19937 chance(2026);
  // Kill moments from the program's start-up (about a tenth of a second) to a few dozen
  // puzzles in (each one's transaction waits for the disk).
  std::uniform_int_distribution<int> delayUs(0, 400000);
  long long total = 0;
  std::vector<long long> kept;
  for (int kill = 0; kill < 100; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const std::string date =
        record::DateText(std::chrono::sys_days{std::chrono::year{2027} / std::chrono::January / 1} +
                         std::chrono::days{kill});
    test::ChildProcess game;
    game.Start(TESSAL_BINARY,
               {"--headless", "--seed", "5", "--record", player.Record().string(), "--keys", keys},
               {{"TZ", "UTC"}, {"TESSAL_TEST_CLOCK", date + "T10:00:00+1"}});
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(chance)));
    const long long seen =
        std::filesystem::exists(player.Record()) ? CommittedRows(player.Record()) : 0;
    ::kill(game.Pid(), SIGKILL);
    EXPECT_EQ(game.WaitForExit(10s), 128 + SIGKILL) << "the game ended before the kill";
    if (!std::filesystem::exists(player.Record())) continue;  // killed before it made the file
    ASSERT_EQ(IntegrityCheck(player.Record()), "ok");
    // Killed before the record's first transaction, the file has no table yet.
    const std::vector<Row> rows =
        CommittedRows(player.Record()) >= 0 ? Rows(player.Record()) : std::vector<Row>{};
    EXPECT_GE(static_cast<long long>(rows.size()), seen);
    std::size_t mine = 0;
    for (const Row& row : rows) {
      if (row.date != date) continue;
      ASSERT_LT(mine, puzzles.size());
      EXPECT_EQ(row.puzzle, puzzles[mine]);
      EXPECT_EQ(row.ending, "solved");
      EXPECT_EQ(row.seconds, 15);
      ++mine;
    }
    EXPECT_EQ(static_cast<long long>(rows.size()), total + static_cast<long long>(mine));
    total = static_cast<long long>(rows.size());
    kept.push_back(static_cast<long long>(mine));
  }
  // What the kills met, for the record of this test's run.
  long long most = 0, none = 0;
  for (long long k : kept) {
    most = std::max(most, k);
    none += k == 0 ? 1 : 0;
  }
  std::printf(
      "100 kills: %lld before a game's first entry; %lld entries kept in all, at most "
      "%lld by one game\n",
      none + (100 - static_cast<long long>(kept.size())), total, most);
}

}  // namespace
}  // namespace tessal::record_test
