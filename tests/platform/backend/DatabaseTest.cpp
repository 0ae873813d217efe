/*
 * Checks the cloud database through real node files, one JSON file per user under cloudDir_/users,
 * which the signed-in user reads, writes and listens to by path. Access depends on the current
 * user, so tests that touch a node sign in first. Later tests use Spawn to start a separate
 * program with its own data folder and the same cloud folder, to check change events between
 * processes, concurrent writes and recovery after a kill. Events arrive while the main thread is
 * pumped, so waits for them go through PumpUntil rather than a plain sleep.
 */
#include "platform/backend/Database.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <random>

#include "platform/backend/Auth.h"
#include "platform/backend/FileIo.h"
#include "tests/platform/backend/BackendFixture.h"

extern char** environ;

namespace {
using platform::Auth;
using platform::Database;
using platform::DatabaseReference;
using platform::ValueChangedEventArgs;
using Clock = std::chrono::steady_clock;

class DatabaseTest : public BackendFixture {
 protected:
  std::string SignIn(const std::string& email) {
    auto user = Await(Auth::DefaultInstance().SignInWithEmailAndPasswordAsync(email, "peer-password"));
    EXPECT_TRUE(user.IsCompletedSuccessfully()) << user.Error();
    return user.Result().UserId;
  }
  DatabaseReference Users() { return Database::DefaultInstance().RootReference().Child("users"); }

  // Starts the peer program with args after its path. argv borrows the buffers of path and args,
  // which live until posix_spawn has returned, and must end in a null pointer. The caller owns the
  // result: it has to reap the pid with waitpid and, if it asked for stdoutFd, close that
  // descriptor.
  pid_t Spawn(std::vector<std::string> args, int* stdoutFd = nullptr) {
    std::vector<char*> argv;
    std::string path = CLOUD_PEER_PATH;
    argv.push_back(path.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    if (stdoutFd) {
      EXPECT_EQ(::pipe(pipeFds), 0);
      // Makes the pipe's write end the child's standard output and closes the read end there. The
      // parent closes its own copy of the write end after the spawn; while that stayed open, a
      // read would block instead of seeing end of file when the child exits.
      posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
      posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    }
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    if (stdoutFd) {
      ::close(pipeFds[1]);
      *stdoutFd = pipeFds[0];
    }
    return pid;
  }
};

TEST_F(DatabaseTest, TheSignedInUserReadsAndWritesItsOwnNode) {
  std::string uid = SignIn("own@example.com");
  auto node = Users().Child(uid);
  auto empty = Await(node.GetValueAsync());
  ASSERT_TRUE(empty.IsCompletedSuccessfully());
  EXPECT_FALSE(empty.Result().Exists());
  EXPECT_EQ(empty.Result().GetRawJsonValue(), "");

  ASSERT_TRUE(Await(node.SetRawJsonValueAsync(R"({"Timestamp":638000000000000000,"NumCoins":250})"))
                  .IsCompletedSuccessfully());
  auto read = Await(node.GetValueAsync());
  EXPECT_EQ(read.Result().Value()["NumCoins"], 250);
  EXPECT_EQ(read.Result().Key(), uid);
  EXPECT_EQ(Await(node.Child("NumCoins").GetValueAsync()).Result().GetRawJsonValue(), "250");

  // Writing to a child path creates the missing "settings" level and merges into the node, so
  // NumCoins must still be 250 afterwards.
  ASSERT_TRUE(Await(node.Child("settings/sound").SetRawJsonValueAsync("false")).IsCompletedSuccessfully());
  EXPECT_EQ(Await(node.GetValueAsync()).Result().Value()["settings"]["sound"], false);
  EXPECT_EQ(Await(node.GetValueAsync()).Result().Value()["NumCoins"], 250);
}

TEST_F(DatabaseTest, EveryPathOutsideTheUsersOwnNodeIsRefused) {
  std::string other = SignIn("other@example.com");
  // The first account serves to get a real user id. With nobody signed in, even that user's node
  // is refused.
  Auth::DefaultInstance().SignOut();
  auto signedOut = Await(Users().Child(other).GetValueAsync());
  EXPECT_TRUE(signedOut.IsFaulted());

  std::string me = SignIn("me@example.com");
  auto root = Database::DefaultInstance().RootReference();
  // Covers another user's node, the whole users list, the root, a branch beside users, a value
  // inside another user's node, and a parent-folder name.
  for (const auto& ref : {Users().Child(other), Users(), root, root.Child("config"),
                          Users().Child(other + "/NumCoins"), Users().Child("..")}) {
    auto read = Await(ref.GetValueAsync());
    EXPECT_TRUE(read.IsFaulted()) << ref.Path();
    EXPECT_EQ(read.Error(), "Permission denied") << ref.Path();
    EXPECT_TRUE(Await(ref.SetRawJsonValueAsync(R"({"NumCoins":99999})")).IsFaulted()) << ref.Path();
  }
  EXPECT_FALSE(std::filesystem::exists(Database::NodeFile(other)));

  std::optional<ValueChangedEventArgs> got;
  Users().Child(other).AddValueChangedListener([&](const ValueChangedEventArgs& e) { got = e; });
  ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }, 2));
  ASSERT_TRUE(got->DatabaseError);
  EXPECT_EQ(got->DatabaseError->Message, "Permission denied");
  EXPECT_FALSE(got->Snapshot.Exists());
}

TEST_F(DatabaseTest, BadInputNeverReachesTheCloudFile) {
  std::string uid = SignIn("me@example.com");
  auto node = Users().Child(uid);
  ASSERT_TRUE(Await(node.SetRawJsonValueAsync(R"({"NumCoins":5})")).IsCompletedSuccessfully());
  EXPECT_EQ(Await(node.SetRawJsonValueAsync("{not json")).Error(), "Invalid JSON");
  EXPECT_TRUE(Await(node.Child("a.b").SetRawJsonValueAsync("1")).IsFaulted());
  EXPECT_EQ(Await(node.GetValueAsync()).Result().Value()["NumCoins"], 5);

  // A damaged file is reported, never a crash, and the next whole write replaces it.
  platform::FileIo::WriteAtomic(Database::NodeFile(uid), "{\"rev\":3,\"value\":{\"NumCo");
  EXPECT_TRUE(Await(node.GetValueAsync()).IsFaulted());
  EXPECT_TRUE(LogsContain("unreadable"));
  ASSERT_TRUE(Await(node.SetRawJsonValueAsync(R"({"NumCoins":6})")).IsCompletedSuccessfully());
  EXPECT_EQ(Await(node.GetValueAsync()).Result().Value()["NumCoins"], 6);
}

// A node that another copy (or a hand) wrote 100,000 levels deep is refused by every reader,
// and no copy writes one.
TEST_F(DatabaseTest, ACloudNodeNestedTooDeepIsRefusedByEveryReader) {
  std::string uid = SignIn("deep@example.com");
  auto node = Users().Child(uid);
  // The brackets balance, 100,000 open and 100,000 closed, so the text is well-formed JSON and
  // depth is the one reason to refuse it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_EQ(Await(node.SetRawJsonValueAsync(deep)).Error(), "Invalid JSON");
  EXPECT_FALSE(std::filesystem::exists(Database::NodeFile(uid)));

  std::vector<ValueChangedEventArgs> heard;
  auto handle = node.AddValueChangedListener([&](const ValueChangedEventArgs& e) { heard.push_back(e); });
  // Waits for the opening event, which reports the current state, before the file is planted. Any
  // event after that would raise the count to 2.
  ASSERT_TRUE(PumpUntil([&] { return heard.size() == 1; }, 2));
  platform::FileIo::WriteAtomic(Database::NodeFile(uid), "{\"rev\":9,\"value\":" + deep + "}");
  auto read = Await(node.GetValueAsync());
  EXPECT_TRUE(read.IsFaulted());
  EXPECT_TRUE(LogsContain("a cloud node is refused: nested deeper than"));
  // The predicate never holds, so this pumps for the full half second and gives a wrong event time
  // to arrive.
  PumpUntil([] { return false; }, 0.5);  // the watcher reads it too, and ignores it
  EXPECT_EQ(heard.size(), 1u);
  node.RemoveValueChangedListener(handle);
}

TEST_F(DatabaseTest, OnlyAUserIdThatPassesTheCheckNamesANodeFile) {
  for (const char* bad : {"", "../../escape", "a/b", "..", "a.json", "a b"})
    EXPECT_EQ(Database::NodeFile(bad), "") << bad;
  // Letters, digits, underscore and hyphen pass the check, while the names above with a dot, slash
  // or space give no path at all.
  EXPECT_EQ(Database::NodeFile("eAbc_1-2"), cloudDir_ + "/users/eAbc_1-2.json");
}

TEST_F(DatabaseTest, ListenersHearTheCurrentValueThenEachChange) {
  std::string uid = SignIn("me@example.com");
  auto node = Users().Child(uid);
  std::vector<std::string> seen;
  auto handle = node.AddValueChangedListener(
      [&](const ValueChangedEventArgs& e) { seen.push_back(e.Snapshot.GetRawJsonValue()); });
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }, 2));
  EXPECT_EQ(seen[0], "");

  Await(node.SetRawJsonValueAsync(R"({"n":1})"));
  ASSERT_TRUE(PumpUntil([&] { return seen.size() == 2; }, 2));
  EXPECT_EQ(seen[1], R"({"n":1})");
  Await(node.SetRawJsonValueAsync(R"({"n":1})"));  // same value: no event
  node.RemoveValueChangedListener(handle);
  Await(node.SetRawJsonValueAsync(R"({"n":2})"));
  // Pumps on for a while so that a late event would be counted. The two entries are the opening
  // state and {"n":1}; neither the repeated value nor the write after removal adds one.
  PumpUntil([] { return false; }, 0.3);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(DatabaseTest, TwoCopiesSignedInAsOneUserSeeEachOthersWrites) {
  std::string uid = SignIn("pair@example.com");
  auto node = Users().Child(uid);
  nlohmann::json latest;
  // A default time point stands for "not seen yet", which the wait for readyAt tests below.
  Clock::time_point readyAt{}, pongAt{};
  node.AddValueChangedListener([&](const ValueChangedEventArgs& e) {
    if (e.DatabaseError || !e.Snapshot.Exists()) return;
    latest = e.Snapshot.Value();
    if (latest.contains("ready")) readyAt = Clock::now();
    if (latest.contains("pong")) pongAt = Clock::now();
  });

  pid_t peer = Spawn({"echo", (root_ / "peer-data").string(), cloudDir_, "pair@example.com", "20"});
  ASSERT_TRUE(PumpUntil([&] { return readyAt != Clock::time_point{}; }, 15))
      << "the other copy's first write never arrived";

  for (int ping = 1; ping <= 3; ++ping) {
    auto sent = Clock::now();
    ASSERT_TRUE(Await(node.SetRawJsonValueAsync("{\"ping\":" + std::to_string(ping) + "}"))
                    .IsCompletedSuccessfully());
    // Each ping replaces the whole node and so drops the previous pong. While the key is absent,
    // value gives 0, which can't match since pings start at 1. It throws on anything but an
    // object, so the wait for "ready" must come first. The wait allows 4 seconds but the check
    // below 2, so an answer after 3 fails the timing without ending the test.
    ASSERT_TRUE(PumpUntil([&] { return latest.value("pong", 0) == ping; }, 4))
        << "no answer to ping " << ping;
    // The answer needs both directions: our write reached the other copy, and its write reached us.
    EXPECT_LT(std::chrono::duration<double>(pongAt - sent).count(), 2.0) << ping;
  }
  ::kill(peer, SIGTERM);
  int status = 0;
  ::waitpid(peer, &status, 0);
}

TEST_F(DatabaseTest, WritesOfTwoCopiesToDifferentChildrenAreNeverLost) {
  std::string uid = SignIn("both@example.com");
  auto node = Users().Child(uid);
  pid_t peer = Spawn({"fill", (root_ / "peer-data").string(), cloudDir_, "both@example.com", "150"});
  // Each write adds a key of its own, so a lost update would lose a key for good.
  for (int i = 1; i <= 150; ++i) {
    // Both processes update the same node file, so each write has to keep what the other added
    // since the last read.
    ASSERT_TRUE(Await(node.Child("local/" + std::to_string(i)).SetRawJsonValueAsync(std::to_string(i)))
                    .IsCompletedSuccessfully());
  }
  int status = 0;
  ::waitpid(peer, &status, 0);
  // The peer must have finished with success before its keys are counted; otherwise a short count
  // could mean it stopped early, not that a write was lost.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto value = Await(node.GetValueAsync()).Result().Value();
  EXPECT_EQ(value["local"].size(), 150u);
  EXPECT_EQ(value["peer"].size(), 150u);
}

TEST_F(DatabaseTest, AProcessKilledWhileWritingLeavesAReadableNode) {
  std::string uid = SignIn("crash@example.com");
  // A fixed seed gives the same series of delays on each run. The sleep below is 20 to 219
  // milliseconds, so the kills land at different moments of the write cycle.
  std::mt19937 rng(7);
  for (int round = 0; round < 6; ++round) {
    int out = -1;
    pid_t peer =
        Spawn({"hammer", (root_ / "peer-data").string(), cloudDir_, "crash@example.com", "100000"}, &out);
    char buf[16] = {};
    // Blocks until the peer prints something. A result of 0 would mean that it ended without any
    // output.
    ASSERT_GT(::read(out, buf, sizeof buf), 0);  // signed in and writing
    ::close(out);
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 200));
    ::kill(peer, SIGKILL);
    int status = 0;
    ::waitpid(peer, &status, 0);
    // The peer must have died from the signal; one that had already exited by itself would not
    // test an interrupted write.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto read = Await(Users().Child(uid).GetValueAsync());
    ASSERT_TRUE(read.IsCompletedSuccessfully()) << "round " << round << ": " << read.Error();
    if (!read.Result().Exists()) continue;  // killed before its first write
    const auto& v = read.Result().Value();
    long seq = v["seq"];
    std::string pad = v["pad"];
    // Length and letter both follow from seq, so a mix of two writes shows up. For seq 10 the pad
    // is 20000 + 3 * 1000 = 23000 characters, all 'k', because 10 % 7 is 3 and 10 % 26 is 10.
    EXPECT_EQ(pad.size(), 20000u + static_cast<size_t>(seq % 7) * 1000) << "round " << round;
    EXPECT_EQ(pad.find_first_not_of(static_cast<char>('a' + seq % 26)), std::string::npos)
        << "round " << round;
  }
  // The next write clears what the killed writers left half-written.
  ASSERT_TRUE(Await(Users().Child(uid).SetRawJsonValueAsync(R"({"seq":0})")).IsCompletedSuccessfully());
  for (const auto& entry : std::filesystem::directory_iterator(cloudDir_ + "/users")) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

}  // namespace
