// Records and kills: a process that wins levels is killed with SIGKILL at random moments, over
// and over, and the store it leaves must open cleanly, hold every win whose write had returned
// and never half of one. Also the game on a store that fills up or cannot be written: said once,
// and the levels go on.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "assets/AssetManifest.h"
#include "assets/Assets.h"
#include "levels/LevelSets.h"
#include "menus/MenuScript.h"
#include "menus/StoreKeys.h"
#include "platform/Resources.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "platform/store/SqliteStore.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "scenes/Scenes.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uid_t kNobody = 65534;

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// A child process whose stdout (and stderr, when asked) comes back through a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string text;  // what it wrote so far

    // Reads what is there until `deadline`, or until the pipe closes; false once it has closed.
    bool ReadUntil(Clock::time_point deadline) {
        std::array<char, 4096> buf{};
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{out, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(std::max<long>(left.count(), 0)));
            if (ready <= 0) return true;
            const ssize_t n = read(out, buf.data(), buf.size());
            if (n <= 0) return false;
            text.append(buf.data(), static_cast<size_t>(n));
        }
    }
    // Kills it (when still running), reads what it left in the pipe and reaps it.
    int KillAndReap(bool kill) {
        if (kill) ::kill(pid, SIGKILL);
        while (ReadUntil(Clock::now() + std::chrono::seconds(60))) {
        }
        close(out);
        int status = 0;
        waitpid(pid, &status, 0);
        return status;
    }
};

// `setup` runs in the child before `body`; `withStderr` sends stderr down the same pipe.
template <class Setup, class Body>
Child Spawn(bool withStderr, Setup setup, Body body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    Child c;
    c.pid = fork();
    if (c.pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        if (withStderr) {
            dup2(fds[1], STDERR_FILENO);
        } else {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
        }
        close(fds[1]);
        setup();
        body();
        _exit(0);
    }
    close(fds[1]);
    c.out = fds[0];
    return c;
}

void ExecTessera(const std::vector<std::string>& args, const std::string& binary = TESSERA_BINARY) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
}

// Drops root for the ordinary user `nobody`; false when that cannot be done.
bool BecomeNobody() {
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// The game as `nobody` can run it: the build's own executable when that user reaches it and
// its assets, else a copy laid out as an install under `into`, since a checkout in a private
// folder (a home of mode 700) is out of that user's reach. Empty, with the reason in `why`,
// when no copy can be made.
std::string TesseraForNobody(const fs::path& into, std::string& why) {
    const pid_t probe = fork();
    if (probe == 0) {
        const std::string list = std::string(TESSERA_ASSET_DIR) + "/" + assetmanifest::kFileName;
        _exit(BecomeNobody() && access(TESSERA_BINARY, X_OK) == 0 && access(list.c_str(), R_OK) == 0
                  ? 0
                  : 1);
    }
    int status = 0;
    if (probe > 0 && waitpid(probe, &status, 0) == probe && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0)
        return TESSERA_BINARY;
    std::error_code ec;
    const fs::path bin = into / "bin" / "tessera";
    fs::create_directories(bin.parent_path(), ec);
    if (!ec) fs::copy_file(TESSERA_BINARY, bin, ec);
    const fs::path assets = into / "share" / "tessera" / "assets";
    if (!ec) fs::create_directories(assets.parent_path(), ec);
    if (!ec) fs::copy(TESSERA_ASSET_DIR, assets, fs::copy_options::recursive, ec);
    if (ec) {
        why = "the build is out of an ordinary user's reach and cannot be copied to " +
              into.string() + " (" + ec.message() + ")";
        return "";
    }
    return bin.string();
}

class StoreKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tessera-kill-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::permissions(dir, fs::perms::all);
        path = (dir / "store.sqlite").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::all, ec);
        fs::remove_all(dir, ec);
    }
    // The store as the next start would open it: it must open as usual, never moved aside.
    std::unique_ptr<SqliteStore> Reopen() {
        StoreOpenResult r = SqliteStore::Open(path);
        EXPECT_EQ(r.status, StoreOpenStatus::Opened) << r.message;
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().string().find(".corrupt"), std::string::npos) << e.path();
        return std::move(r.store);
    }

    fs::path dir;
    std::string path;
};

// ---------------------------------------------------------------------------------------------
// Kills in the middle of the record writes: the play scene's own WriteRecord in a tight loop,
// so that most kills land inside a win's writes.
// ---------------------------------------------------------------------------------------------

constexpr int kLoopLevels = 8;  // challenge levels 0 … 7, won in turn

// What the store holds after `wins` wins of the loop below: win k is challenge level k % 8 in
// kFirstWinSeconds - k seconds, so every win is a new best time, and the run opens one level a
// win until 8.
constexpr int kFirstWinSeconds = 1000000;  // whole seconds stay exact in a float up to 2^24
struct LoopRecords {
    int total = 0;
    int run = 0;
    int count[kLoopLevels] = {};
    float time[kLoopLevels] = {};
};
LoopRecords AfterWins(int wins) {
    LoopRecords r;
    r.total = wins;
    r.run = std::min(wins, kLoopLevels);
    for (int k = 0; k < wins; ++k) {
        ++r.count[k % kLoopLevels];
        r.time[k % kLoopLevels] = static_cast<float>(kFirstWinSeconds - k);
    }
    return r;
}
LoopRecords Stored(KeyValueStore& s) {
    LoopRecords r;
    r.total = s.GetInt(StoreKeys::kRunAllCount);
    r.run = s.GetInt(StoreKeys::RecordRunMaxC());
    for (int n = 0; n < kLoopLevels; ++n) {
        r.count[n] = s.GetInt(StoreKeys::RecordCountC(n));
        r.time[n] = s.GetFloat(StoreKeys::RecordTimeC(n));
    }
    return r;
}
bool operator==(const LoopRecords& a, const LoopRecords& b) {
    if (a.total != b.total || a.run != b.run) return false;
    for (int n = 0; n < kLoopLevels; ++n)
        if (a.count[n] != b.count[n] || a.time[n] != b.time[n]) return false;
    return true;
}
std::ostream& operator<<(std::ostream& os, const LoopRecords& r) {
    os << "total " << r.total << " run " << r.run;
    for (int n = 0; n < kLoopLevels; ++n) os << " [" << r.count[n] << " " << r.time[n] << "]";
    return os;
}

TEST_F(StoreKillTest, AWinKilledAnywhereInItsWritesIsStoredWholeOrNotAtAll) {
    // The real play scene, made once: every child starts from a copy of it.
    Resources::SetAssetDirectory(TESSERA_ASSET_DIR);
    if (!Resources::Exists(PlayPaths::kFinalParticle)) RegisterAssets();
    RegisterScenes();
    MenuScript::SelChallengeMode = 1;
    MenuScript::SelDiff = MenuScript::SelLevel = 0;
    HeadlessDriver driver;
    ASSERT_TRUE(driver.Load(PlayPaths::kMainGame));
    driver.Step(1);
    PlayScript* play = driver.engine().Find(PlayPaths::kPlayScript)->GetComponent<PlayScript>();
    ASSERT_TRUE(play);
    MenuScript::SelChallengeMode = 0;

    std::mt19937 random(19);
    constexpr int kKills = 60;
    constexpr int kFreshStoreAfter = 5000;
    int wins = 0;     // as stored after the last kill
    int allWins = 0;  // in the stores started afresh before this one
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Child c = Spawn(
            false, [] {},
            [&] {
                auto store = SqliteStore::Open(path).store;
                if (!store) _exit(3);
                driver.engine().SetStore(store.get());
                // A start not through the menus: the first win reads the run from the store.
                MenuScript::RecordRunMax = 300;
                for (int k = store->GetInt(StoreKeys::kRunAllCount);; ++k) {
                    play->WriteRecord(0, k % kLoopLevels, static_cast<float>(kFirstWinSeconds - k));
                    (void)!write(STDOUT_FILENO, "w\n", 2);  // this win's write has returned
                }
            });
        ASSERT_GT(c.pid, 0);
        // The child is in its loop once its first win is out; then a random moment.
        const auto start = Clock::now();
        while (c.text.empty() && Clock::now() - start < std::chrono::seconds(30))
            ASSERT_TRUE(c.ReadUntil(Clock::now() + std::chrono::milliseconds(50)))
                << "the child ended before its first win";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
        const int status = c.KillAndReap(true);
        ASSERT_TRUE(WIFSIGNALED(status));
        const int returned = static_cast<int>(Lines(c.text).size());

        auto store = Reopen();
        ASSERT_TRUE(store);
        const LoopRecords stored = Stored(*store);
        // The win in progress may have landed before the kill, after its write but before its
        // line: one more than returned, never fewer, and always a whole number of wins.
        EXPECT_TRUE(stored.total == wins + returned || stored.total == wins + returned + 1)
            << "stored " << stored.total << ", " << wins << " before and " << returned
            << " returned since";
        EXPECT_EQ(stored, AfterWins(stored.total)) << "not the records of whole wins";
        wins = stored.total;
        if (HasFailure()) break;
        // The total stops rising at 10000 wins, which a fast machine reaches within the kills;
        // a fresh store keeps every total below it, where it still counts each win.
        if (wins > kFreshStoreAfter) {
            store.reset();
            for (const char* end : {"", "-wal", "-shm"}) fs::remove(path + end);
            allWins += wins;
            wins = 0;
        }
    }
    allWins += wins;
    EXPECT_GT(allWins, kKills) << "the children won too little to test anything";
    RecordProperty("wins", std::to_string(allWins));
    std::printf("%d kills; %d wins stored, each whole\n", kKills, allWins);
}

// ---------------------------------------------------------------------------------------------
// The game itself: the bot wins challenge levels in a child that is killed at random moments.
// A challenge win writes all four of its records (total, time, count and the run it opens).
// ---------------------------------------------------------------------------------------------

constexpr int kBotLevels = 4;  // challenge 0 … 3, opened one after another

struct Win {
    int level;
    float seconds;
};

// The "autoplay SET N cleared … seconds S" lines of `set`: each is printed once that win's
// records have been written.
std::vector<Win> ClearedLines(const std::string& text, const LevelSet& set) {
    std::vector<Win> wins;
    for (const std::string& line : Lines(text)) {
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string word; in >> word;) w.push_back(word);
        if (w.size() >= 16 && w[0] == "autoplay" && w[1] == set.name && w[3] == "cleared" &&
            w[14] == "seconds")
            wins.push_back({std::stoi(w[2]), std::stof(w[15])});
    }
    return wins;
}

// What the lines of the wins whose writes had returned say the store must hold at least.
struct Confirmed {
    std::vector<int> count;
    std::vector<float> best;  // 0 for a level not won
    explicit Confirmed(int levels) : count(static_cast<size_t>(levels)), best(count.size()) {}
    void Add(const std::vector<Win>& wins) {
        for (const Win& w : wins) {
            const size_t n = static_cast<size_t>(w.level);
            ++count[n];
            best[n] = best[n] > 0 ? std::min(best[n], w.seconds) : w.seconds;
        }
    }
    int Total() const {
        int t = 0;
        for (int c : count) t += c;
        return t;
    }
};

// Every level's records are those of whole wins: a count with its time, the total the sum of
// the counts and, in the challenge set, the run just past the last level won. No win whose
// write had returned is missing, and at most `unconfirmedMax` wins landed unseen.
void ExpectWholeWins(KeyValueStore& s, const LevelSet& set, const Confirmed& confirmed,
                     int unconfirmedMax) {
    const bool challenge = set.challengeMode != 0;
    int sum = 0, lastWon = -1;
    for (size_t n = 0; n < confirmed.count.size(); ++n) {
        SCOPED_TRACE(std::string(set.name) + " " + std::to_string(n));
        const auto keys = StoreKeys::ForLevel(challenge, set.diff, static_cast<int>(n));
        const int count = s.GetInt(keys.count);
        const float time = s.GetFloat(keys.time);
        EXPECT_EQ(count > 0, time > 0) << "count " << count << " time " << time;
        EXPECT_GE(count, confirmed.count[n]) << "a win whose write had returned is lost";
        if (confirmed.count[n] > 0) {
            EXPECT_NEAR(time, confirmed.best[n], 0.006);
        }
        if (count > 0) lastWon = static_cast<int>(n);
        sum += count;
    }
    EXPECT_EQ(s.GetInt(StoreKeys::kRunAllCount), sum) << "the total is not the sum of the counts";
    if (challenge) {
        EXPECT_EQ(s.GetInt(StoreKeys::RecordRunMaxC()), lastWon + 1)
            << "the run is not the one the wins opened";
    }
    EXPECT_LE(sum - confirmed.Total(), unconfirmedMax) << "more wins than the kills can explain";
}

TEST_F(StoreKillTest, TheBotKilledAtRandomMomentsLosesNoWinWhoseRecordsWereWritten) {
    std::mt19937 random(7);
    const LevelSet& set = kChallengeSet;
    Confirmed confirmed(kBotLevels);
    auto play = [&](int first) {
        return Spawn(
            false, [] {},
            [&] {
                ExecTessera({"autoplay", set.name, std::to_string(first),
                             std::to_string(kBotLevels - 1), "--store", path});
            });
    };
    // One whole run first: it says how long a run takes, so that the kills spread over one.
    const auto start = Clock::now();
    Child whole = play(0);
    ASSERT_GT(whole.pid, 0);
    const int status = whole.KillAndReap(false);
    const auto runLength = Clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << whole.text;
    ASSERT_EQ(ClearedLines(whole.text, set).size(), static_cast<size_t>(kBotLevels)) << whole.text;
    confirmed.Add(ClearedLines(whole.text, set));

    // A child that ends before its moment is no kill: the runs go on until enough have landed.
    // The moments fall in the first half of a whole run, which still holds about two wins of a
    // child that starts at either level, so that a machine slower on some runs than on the first
    // one still has most children killed.
    constexpr int kKills = 60;
    const auto spread =
        std::chrono::duration_cast<std::chrono::microseconds>(runLength).count() / 2 + 1;
    int kills = 0, runs = 0;
    while (kills < kKills && runs < 4 * kKills) {
        ++runs;
        SCOPED_TRACE("run " + std::to_string(runs) + ", kill " + std::to_string(kills + 1));
        // Level 0 or 1: the whole run has opened every level of the four.
        Child c = play(static_cast<int>(random() % (kBotLevels / 2)));
        ASSERT_GT(c.pid, 0);
        c.ReadUntil(Clock::now() + std::chrono::microseconds(random() % spread));
        const int end = c.KillAndReap(true);
        kills += WIFSIGNALED(end) && WTERMSIG(end) == SIGKILL;
        confirmed.Add(ClearedLines(c.text, set));
        auto store = Reopen();
        ASSERT_TRUE(store);
        ExpectWholeWins(*store, set, confirmed, runs);
        if (HasFailure()) break;
    }
    EXPECT_GE(kills, kKills) << "the children ended before most of their moments";
    RecordProperty("kills", std::to_string(kills));
    RecordProperty("confirmed_wins", std::to_string(confirmed.Total()));
    std::printf("%d kills in %d runs; %d wins confirmed, all stored whole\n", kills, runs,
                confirmed.Total());
}

// ---------------------------------------------------------------------------------------------
// A store that fills up, or one that cannot be written: said once, and the game goes on.
// ---------------------------------------------------------------------------------------------

int CountLinesWith(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (const std::string& line : Lines(text))
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

TEST_F(StoreKillTest, AStoreThatFillsUpIsReportedOnceAndTheLevelsGoOnInWholeWins) {
    constexpr int kDiskLevels = 10;  // easy 0 … 9
    {
        auto s = SqliteStore::Open(path).store;
        ASSERT_TRUE(s);
        s->SetInt(StoreKeys::kSelStyle, 1);
    }
    // No file may grow past 32 KiB: the index file SQLite keeps beside a WAL store just fits,
    // and the WAL fills after a few wins, as a full disk would stop it.
    constexpr rlim_t kFileLimit = 32 * 1024;
    Child c = Spawn(
        true,
        [] {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
            rlimit limit{kFileLimit, kFileLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        },
        [&] {
            ExecTessera(
                {"autoplay", kEasySet.name, "0", std::to_string(kDiskLevels - 1), "--store", path});
        });
    ASSERT_GT(c.pid, 0);
    const int status = c.KillAndReap(false);
    ASSERT_TRUE(WIFEXITED(status)) << c.text;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.text;
    EXPECT_EQ(ClearedLines(c.text, kEasySet).size(), static_cast<size_t>(kDiskLevels)) << c.text;
    // Said on the terminal without --log: once when it happens, with the cause and what to do,
    // and once at the end for what could not be kept.
    EXPECT_EQ(CountLinesWith(c.text, path), 2) << c.text;
    EXPECT_EQ(CountLinesWith(c.text, path + " cannot be written: the file has reached the largest "
                                            "size this process may write"),
              1)
        << c.text;
    EXPECT_EQ(CountLinesWith(c.text, "ulimit -f"), 2) << c.text;
    EXPECT_EQ(CountLinesWith(c.text, "are lost"), 1) << c.text;

    auto store = Reopen();
    ASSERT_TRUE(store);
    // Which wins were written is not said once the store has failed: only that they are whole.
    ExpectWholeWins(*store, kEasySet, Confirmed(kDiskLevels), kDiskLevels);
    EXPECT_LT(store->GetInt(StoreKeys::kRunAllCount), kDiskLevels) << "the limit never bit";
    EXPECT_EQ(store->GetInt(StoreKeys::kSelStyle), 1);
}

// Another program holds the write lock (as `BEGIN EXCLUSIVE` in a shell does) while the game
// wins its first levels, then lets go: the game says so once, goes on without waiting, and writes
// the waiting wins whole as soon as the lock is free. Left to finish, every win is stored; killed
// at a moment after the lock was let go, what is stored is still whole wins.
TEST_F(StoreKillTest, AStoreLockedByAnotherProgramForAWhileLosesNoWinThatTheRunOutlives) {
    constexpr int kLockLevels = 4;  // easy 0 … 3
    std::mt19937 random(11);
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "left to finish");
        TearDown();
        SetUp();
        {
            auto s = SqliteStore::Open(path).store;
            ASSERT_TRUE(s);
        }
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        Child c = Spawn(
            true, [] {},
            [&] {
                ExecTessera({"autoplay", kEasySet.name, "0", std::to_string(kLockLevels - 1),
                             "--store", path});
            });
        ASSERT_GT(c.pid, 0);
        // Held until two wins are through, which then cannot be on disk.
        const auto start = Clock::now();
        while (ClearedLines(c.text, kEasySet).size() < 2 &&
               Clock::now() - start < std::chrono::seconds(60))
            ASSERT_TRUE(c.ReadUntil(Clock::now() + std::chrono::milliseconds(20))) << c.text;
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        if (killed) c.ReadUntil(Clock::now() + std::chrono::microseconds(random() % 1500000));
        const int status = c.KillAndReap(killed);
        auto store = Reopen();
        ASSERT_TRUE(store);
        if (killed && WIFSIGNALED(status)) {
            ExpectWholeWins(*store, kEasySet, Confirmed(kLockLevels), kLockLevels);
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status)) << c.text;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.text;
        Confirmed all(kLockLevels);
        all.Add(ClearedLines(c.text, kEasySet));
        EXPECT_EQ(all.Total(), kLockLevels) << c.text;
        ExpectWholeWins(*store, kEasySet, all, 0);
        EXPECT_EQ(
            CountLinesWith(c.text, path + " cannot be written: it is locked by another program"), 1)
            << c.text;
        EXPECT_EQ(CountLinesWith(c.text, path + " can be written again"), 1) << c.text;
        EXPECT_EQ(CountLinesWith(c.text, path), 2) << c.text;
    }
}

TEST_F(StoreKillTest, AStoreInAReadOnlyFolderIsReportedOnceAndTheLevelsGoOnUnsaved) {
    {
        auto s = SqliteStore::Open(path).store;
        ASSERT_TRUE(s);
        s->SetInt(StoreKeys::kSelStyle, 1);
    }
    std::string why;
    const std::string tessera = TesseraForNobody(dir / "game", why);
    if (tessera.empty()) GTEST_SKIP() << why;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    const std::string before = ReadAll(path);
    Child c = Spawn(
        true,
        [] {
            // As a player, not root, so that read-only means read-only.
            if (geteuid() == 0 && !BecomeNobody()) _exit(125);
        },
        [&] {
            ExecTessera({"autoplay", kEasySet.name, "0", "1", "--store", path, "--log"}, tessera);
        });
    ASSERT_GT(c.pid, 0);
    const int status = c.KillAndReap(false);
    ASSERT_TRUE(WIFEXITED(status)) << c.text;
    if (WEXITSTATUS(status) == 125) GTEST_SKIP() << "cannot run the game as an ordinary user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.text;
    EXPECT_EQ(ClearedLines(c.text, kEasySet).size(), 2u) << c.text;
    EXPECT_EQ(CountLinesWith(c.text, path), 1) << c.text;
    EXPECT_EQ(CountLinesWith(c.text, "will not be saved"), 1) << c.text;
    EXPECT_EQ(ReadAll(path), before) << "the read-only store was written";
    EXPECT_FALSE(fs::exists(path + "-wal"));
}

}  // namespace
}  // namespace tessera
