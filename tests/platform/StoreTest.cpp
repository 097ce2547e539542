// The SQLite store: values and their types, crashes, and what opening does with every kind of
// file a player may point it at. Opening runs in a child process, as an ordinary user when the
// tests run as root, so that read-only files are read-only and locks are another process's.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SqliteStore.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

// Serves as both user id and group id. setuid and setgid take the bare number, so the machine
// needs no account entry for it.
constexpr uid_t kNobody = 65534;

// A file that cannot be opened comes back as an empty string, the same as an empty file, so a
// comparison against known bytes also fails when the file is missing.
std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of its statement, so the bytes are written before the
// mode narrows. Setting the mode outright also keeps the umask of the test run out of the result.
void WriteAll(const std::string& path, const std::string& bytes, fs::perms mode) {
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, mode);
}

// Every file under `dir` with its bytes (directories and others by their kind): equal before and
// after means nothing was moved, renamed, made or written.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    // A sorted map, so two snapshots compare equal whatever order the file system lists the
    // entries in.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(e.path(), dir).string();
        // A pipe must not reach ReadAll: opening one for reading blocks until a writer appears,
        // and the test would hang. Only its kind is recorded.
        if (e.is_regular_file())
            files[name] = ReadAll(e.path().string());
        else
            files[name] = e.is_directory() ? "<dir>" : "<other>";
    }
    return files;
}

// Groups go first and the user id last, because once setuid has given up root the process may no
// longer change its groups. There is no way back to root afterwards, so this belongs in a child
// process and not in the test itself.
bool DropPrivileges() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// What a child process saw when it opened the store.
struct Outcome {
    int status = -1;  // StoreOpenStatus, -1 when the child did not report
    bool hasStore = false;
    bool dropped = true;  // the child runs without root, so permissions hold
    int before = 0;       // "SelStyle" as it opened
    int after = 0;        // "SelStyle" after setting it to 7
    std::string message;
};

// Opens `path` in a child process (unprivileged when run as root), sets "SelStyle" to 7 when a
// store opened, and reports back.
Outcome OpenInChild(const std::string& path, int busyTimeoutMs) {
    // The pipe carries the report from child to parent; fds[0] is the reading end and fds[1] the
    // writing end.
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // Must come before the open, or root would pass every permission check and the read-only
        // cases would open as writable. The result is reported rather than asserted, since a
        // failed assertion in the child would not reach the parent.
        const bool dropped = DropPrivileges();
        std::ostringstream report;
        StoreOpenResult r = SqliteStore::Open(path, busyTimeoutMs);
        int before = 0, after = 0;
        if (r.store) {
            before = r.store->GetInt("SelStyle");
            r.store->SetInt("SelStyle", 7);
            after = r.store->GetInt("SelStyle");
        }
        // The first line holds five numbers separated by spaces, in the order the parent extracts
        // them below. The message goes last because it may itself contain spaces and line breaks.
        report << static_cast<int>(r.status) << ' ' << (r.store ? 1 : 0) << ' ' << dropped << ' '
               << before << ' ' << after << '\n'
               << r.message;
        const std::string text = report.str();
        (void)!write(fds[1], text.data(), text.size());
        // Leaves without running destructors or the exit handlers inherited from the test process.
        // The store is therefore not closed here, and a value found by a later reopen was written
        // by SetInt itself and not by closing.
        _exit(0);
    }
    // The parent's copy of the writing end has to go, or the loop below would never see end of
    // file, even after the child has exited.
    close(fds[1]);
    std::string text;
    std::array<char, 4096> buf{};
    // One read may return just part of the report, so it is collected until read gives 0 for end
    // of file or a negative error.
    for (ssize_t n; (n = read(fds[0], buf.data(), buf.size())) > 0;)
        text.append(buf.data(), static_cast<size_t>(n));
    close(fds[0]);
    // Reaped after the pipe is drained: with the order reversed, a child blocked on a full pipe
    // would not exit and both sides would wait forever.
    waitpid(child, nullptr, 0);
    Outcome o;
    // When the report is empty, each extraction fails before storing anything, so Outcome keeps
    // its defaults. The status then stays -1 and the caller's status check fails.
    std::istringstream in(text);
    in >> o.status >> o.hasStore >> o.dropped >> o.before >> o.after;
    // Skips the line break that ends the numbers. The message is then read up to a NUL, which
    // keeps its own line breaks.
    in.ignore(1);
    std::getline(in, o.message, '\0');
    return o;
}

// A store of ours with `keys` records and "SelStyle" = 5, closed cleanly (no journal left).
std::string MakeStoreBytes(const std::string& path, int keys) {
    {
        // The store lives in this inner block so that it is closed before ReadAll. Closing the
        // last connection folds the WAL back into the main file; read any earlier, the bytes could
        // lack recent writes.
        auto s = SqliteStore::Open(path).store;
        EXPECT_TRUE(s);
        if (!s) return {};
        s->SetInt("SelStyle", 5);
        for (int i = 0; i < keys; ++i) s->SetFloat("RecordTime0_" + std::to_string(i), 60.5f + i);
    }
    return ReadAll(path);
}

// Runs SQL on a plain connection, bypassing SqliteStore. With `keep` the caller gets the
// connection still open, along with any transaction the SQL began, and must close it. A failed
// assertion returns from this helper alone, so the calling test carries on.
void Sql(const std::string& path, const char* sql, sqlite3** keep = nullptr) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    if (keep)
        *keep = db;
    else
        sqlite3_close(db);
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the folder unique, so test runs side by side do
        // not delete each other's files.
        dir = fs::temp_directory_path() /
              ("tessera-store-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left after being killed
        // before its TearDown.
        fs::remove_all(dir);
        fs::create_directories(dir / "sub");
        // Open to the unprivileged child; each case narrows what it must.
        fs::permissions(dir, fs::perms::all);
        fs::permissions(dir / "sub", fs::perms::all);
        // The store sits one level down so that a case can remove `sub`, replace it or make it
        // read-only while the folder above stays writable.
        path = (dir / "sub" / "store.sqlite").string();
    }
    // Gives the folders back their permissions first, because an ordinary user cannot delete
    // entries from a read-only folder. The error code keeps a failed permission change or removal
    // from throwing.
    void TearDown() override {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            if (e.is_directory()) fs::permissions(e.path(), fs::perms::all, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    std::string path;
};

TEST_F(StoreTest, ValuesSurviveAReopenAndAbsentOrMistypedKeysReadZero) {
    {
        auto s = SqliteStore::Open(path).store;
        ASSERT_TRUE(s);
        s->SetInt("RecordCount0_5", 3);
        s->SetFloat("RecordTime0_5", 61.5f);
        s->SetInt("it's \"quoted\"; DROP TABLE kv;--", 9);
        s->SetInt("RecordCount0_5", 4);
        s->SetInt("Wide", std::int64_t{1} << 40);
        s->SetInt("WideNegative", -(std::int64_t{1} << 31) - 1);
    }
    StoreOpenResult r = SqliteStore::Open(path);
    ASSERT_TRUE(r.store);
    EXPECT_EQ(r.status, StoreOpenStatus::Opened);
    EXPECT_EQ(r.message, "");
    auto& s = *r.store;
    EXPECT_EQ(s.GetInt("RecordCount0_5"), 4);
    EXPECT_FLOAT_EQ(s.GetFloat("RecordTime0_5"), 61.5f);
    EXPECT_EQ(s.GetInt("it's \"quoted\"; DROP TABLE kv;--"), 9);
    EXPECT_EQ(s.GetInt("Wide"), std::int64_t{1} << 40) << "integers are 64 bits";
    EXPECT_EQ(s.GetInt("WideNegative"), -(std::int64_t{1} << 31) - 1);
    EXPECT_TRUE(s.HasKey("RecordCount0_5"));
    EXPECT_TRUE(s.HasKey("RecordTime0_5"));
    EXPECT_FALSE(s.HasKey("Absent"));
    EXPECT_EQ(s.GetInt("Absent"), 0);
    EXPECT_EQ(s.GetFloat("Absent"), 0.0f);
    EXPECT_EQ(s.GetInt("RecordTime0_5"), 0) << "a float key read as int";
    EXPECT_EQ(s.GetFloat("RecordCount0_5"), 0.0f) << "an int key read as float";
}

// Shows that written values outlive the process, not that they outlive a power cut: after SIGKILL
// the system still holds what the process had handed to it.
TEST_F(StoreTest, ACrashBetweenWritesLosesNothingWrittenBeforeIt) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = SqliteStore::Open(path).store;
        // A normal exit makes the WIFSIGNALED check below fail, so a store that did not open is
        // told apart from values that were lost.
        if (!s) _exit(3);
        s->SetInt("First", 1);
        s->SetFloat("Second", 2.5f);
        raise(SIGKILL);  // no destructor, no close: as a crash or a killed app
        _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = SqliteStore::Open(path).store;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("First"), 1);
    EXPECT_FLOAT_EQ(s->GetFloat("Second"), 2.5f);
}

// Rows of `key` another connection sees in the file.
int RowsInFile(const std::string& path, const std::string& key) {
    sqlite3* other = nullptr;
    if (sqlite3_open(path.c_str(), &other) != SQLITE_OK) return -1;
    int rows = -1;
    const std::string sql = "SELECT count(*) FROM kv WHERE key = '" + key + "'";
    sqlite3_exec(
        other, sql.c_str(),
        [](void* out, int, char** v, char**) {
            *static_cast<int*>(out) = std::atoi(v[0]);
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(other);
    return rows;
}

TEST_F(StoreTest, AUnitIsReadBackInsideItAndAKillBeforeItsEndLeavesNoneOfIt) {
    {
        auto s = SqliteStore::Open(path).store;
        ASSERT_TRUE(s);
        s->SetInt("Before", 1);
        s->Apply([&](KeyValueStore& unit) {
            unit.SetInt("Count", unit.GetInt("Count") + 1);
            unit.Apply([](KeyValueStore& inner) { inner.SetFloat("Time", 80.5f); });  // joins
            EXPECT_EQ(unit.GetInt("Count"), 1);
            EXPECT_FLOAT_EQ(unit.GetFloat("Time"), 80.5f);
            // Not committed by the inner end: another connection does not see it yet.
            EXPECT_EQ(RowsInFile(path, "Time"), 0);
        });
        EXPECT_EQ(RowsInFile(path, "Time"), 1);
    }
    auto s = SqliteStore::Open(path).store;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("Count"), 1);
    EXPECT_FLOAT_EQ(s->GetFloat("Time"), 80.5f);
    s.reset();

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto k = SqliteStore::Open(path).store;
        if (!k) _exit(3);
        k->Apply([](KeyValueStore& unit) {
            unit.SetInt("Count", 2);
            unit.SetFloat("Time", 70.0f);
            raise(SIGKILL);  // inside the unit
        });
        _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    s = SqliteStore::Open(path).store;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("Before"), 1);
    EXPECT_EQ(s->GetInt("Count"), 1) << "half a unit landed";
    EXPECT_FLOAT_EQ(s->GetFloat("Time"), 80.5f) << "half a unit landed";
}

// A file that refuses the game's writes, for each way a player's store can: said once, with
// advice that fits; every unit reads back as if written; once the file takes writes again, the
// waiting units land whole and in order, each counted from what the file then holds (here a
// total another program raised meanwhile), not from what was read while they waited.
TEST_F(StoreTest, AWriteTheFileRefusesIsSaidOnceKeptAndWrittenWholeOnceItCanBe) {
    constexpr const char* kPlainTable =
        "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
    // Puts the plain table back under the same name, rows and all.
    const std::string kRemake = std::string("ALTER TABLE kv RENAME TO old; ") + kPlainTable +
                                "; INSERT INTO kv SELECT * FROM old; DROP TABLE old;";
    const struct {
        const char* what;
        std::string table;   // made before the store opens ("": the store's own)
        std::string refuse;  // by another connection, once the store is open
        std::string allow;
        const char* said;
    } cases[] = {
        {"a lock held by another program", "", "BEGIN EXCLUSIVE", "COMMIT",
         "locked by another program"},
        {"a trigger that refuses", "",
         "CREATE TRIGGER no BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'read only'); END; "
         "CREATE TRIGGER no2 BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'read only'); END;",
         "DROP TRIGGER no; DROP TRIGGER no2;", "a trigger, CHECK or STRICT rule"},
        {"a trigger that drops writes without an error", "",
         "CREATE TRIGGER no BEFORE INSERT ON kv BEGIN SELECT RAISE(IGNORE); END; "
         "CREATE TRIGGER no2 BEFORE UPDATE ON kv BEGIN SELECT RAISE(IGNORE); END;",
         "DROP TRIGGER no; DROP TRIGGER no2;", "kept another value"},
        {"a CHECK",
         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL CHECK(value < 0))", "",
         kRemake, "CHECK constraint failed"},
        {"a STRICT column",
         "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT", "",
         kRemake, "a trigger, CHECK or STRICT rule"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (!c.table.empty()) Sql(path, c.table.c_str());
        auto s = SqliteStore::Open(path).store;
        ASSERT_TRUE(s);
        std::vector<std::string> said;
        s->SetReporter([&](const std::string& line) { said.push_back(line); });
        sqlite3* other = nullptr;
        Sql(path, "SELECT 1", &other);
        auto run = [&](const std::string& sql) {
            ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sqlite3_errmsg(other);
        };
        run(c.refuse);

        const auto start = std::chrono::steady_clock::now();
        for (int win = 0; win < 3; ++win) {
            s->Apply([win](KeyValueStore& unit) {
                unit.SetInt("Total", unit.GetInt("Total") + 1);
                unit.SetInt("Count", unit.GetInt("Count") + 1);
                unit.SetFloat("Time", 80.5f - static_cast<float>(win));
            });
            s->SavePending();
            EXPECT_EQ(s->GetInt("Total"), win + 1) << "not read back as written";
        }
        // The old busy wait froze the game 5 s for each win.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
            << "the writes waited for the lock";
        EXPECT_EQ(s->PendingCount(), 3u);
        EXPECT_FLOAT_EQ(s->GetFloat("Time"), 78.5f);
        EXPECT_EQ(RowsInFile(path, "Total"), 0);
        ASSERT_EQ(said.size(), 1u) << "said once";
        EXPECT_NE(said[0].find(path + " cannot be written"), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];

        run(c.allow + "; INSERT OR REPLACE INTO kv VALUES('Total', 100)");
        std::this_thread::sleep_for(SqliteStore::kRetryEvery);
        s->SavePending();
        EXPECT_EQ(s->PendingCount(), 0u);
        ASSERT_EQ(said.size(), 2u);
        EXPECT_NE(said[1].find("can be written again"), std::string::npos) << said[1];
        sqlite3_close(other);
        s.reset();
        s = SqliteStore::Open(path).store;
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetInt("Total"), 103) << "not counted from the file";
        EXPECT_EQ(s->GetInt("Count"), 3);
        EXPECT_FLOAT_EQ(s->GetFloat("Time"), 78.5f);
    }
}

// Where the store goes without --store: only absolute paths count, and with neither HOME nor
// an absolute XDG_DATA_HOME there is no place at all, said, rather than the current folder.
TEST(StorePlaceTest, TheDefaultPlaceTakesOnlyAbsolutePathsAndOtherwiseSaysWhy) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved saved[] = {{"HOME", {}}, {"XDG_DATA_HOME", {}}};
    for (Saved& v : saved)
        if (const char* s = std::getenv(v.name)) v.value = s;
    const struct {
        const char* home;  // nullptr: unset
        const char* xdg;
        const char* path;  // "": none
        const char* why;
    } cases[] = {
        {"/h", "/x", "/x/tessera/store.sqlite", ""},
        {"/h", nullptr, "/h/.local/share/tessera/store.sqlite", ""},
        {"/h", "", "/h/.local/share/tessera/store.sqlite", ""},
        {"/h", "rel/data", "/h/.local/share/tessera/store.sqlite", ""},
        {nullptr, "/x", "/x/tessera/store.sqlite", ""},
        {nullptr, nullptr, "", "HOME is not set and XDG_DATA_HOME is not set"},
        {"", "rel/data", "", "XDG_DATA_HOME is not an absolute path (\"rel/data\")"},
        {"relhome", nullptr, "", "HOME is not an absolute path (\"relhome\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.home ? c.home : "(unset)") + " " + (c.xdg ? c.xdg : "(unset)"));
        for (auto [name, value] : {std::pair{"HOME", c.home}, std::pair{"XDG_DATA_HOME", c.xdg}})
            value ? setenv(name, value, 1) : unsetenv(name);
        std::string why;
        EXPECT_EQ(SqliteStore::DefaultPath(&why), c.path);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        if (!*c.path) {
            EXPECT_NE(why.find("--store"), std::string::npos) << why;
        }
    }
    for (const Saved& v : saved) v.value ? setenv(v.name, v.value->c_str(), 1) : unsetenv(v.name);
}

// A disk that takes nothing (a file size limit of 0 stands in for a full one): opening says
// what it means and leaves the folder exactly as it was, for a new store and an existing one.
TEST_F(StoreTest, AnOpenRefusedForWantOfSpaceSaysSoAndLeavesNothingBehind) {
    MakeStoreBytes((dir / "existing.sqlite").string(), 3);
    for (const std::string& p :
         {(dir / "new" / "deeper" / "store.sqlite").string(), (dir / "existing.sqlite").string()}) {
        SCOPED_TRACE(p);
        const auto before = Snapshot(dir);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
            rlimit none{0, 0};
            setrlimit(RLIMIT_FSIZE, &none);
            StoreOpenResult r = SqliteStore::Open(p, 300);
            const std::string text = std::to_string(static_cast<int>(r.status)) + " " + r.message;
            (void)!write(fds[1], text.data(), text.size());
            _exit(0);
        }
        close(fds[1]);
        std::string text;
        std::array<char, 4096> buf{};
        for (ssize_t n; (n = read(fds[0], buf.data(), buf.size())) > 0;)
            text.append(buf.data(), static_cast<size_t>(n));
        close(fds[0]);
        waitpid(child, nullptr, 0);
        EXPECT_EQ(text.rfind(std::to_string(static_cast<int>(StoreOpenStatus::Failed)) + " ", 0),
                  0u)
            << text;
        EXPECT_NE(text.find("largest size this process may write"), std::string::npos) << text;
        EXPECT_NE(text.find("nothing was changed"), std::string::npos) << text;
        EXPECT_EQ(Snapshot(dir), before) << "a file or folder was left behind";
    }
}

// Every kind of path a player may give: what opening gives, and whether every file stays as it
// was. Only a database that SQLite reports corrupt is ever moved.
TEST_F(StoreTest, EachKindOfStorePathGivesItsOwnOutcomeAndOnlyACorruptDatabaseIsMoved) {
    const std::string good = MakeStoreBytes((dir / "good.sqlite").string(), 400);
    fs::remove(dir / "good.sqlite");
    // Half of more than 8192 bytes is more than 4096, so the truncated copy keeps its whole first
    // page. It is still recognised as an SQLite database, but its later pages are missing.
    ASSERT_GT(good.size(), 8192u);
    const std::string truncated = good.substr(0, good.size() / 2);
    // The bytes come from a fixed formula, so a failure repeats exactly. Index 0 gives a zero
    // byte, while an SQLite file starts with the letter S, so the content cannot pass for a
    // database.
    std::string randomBytes(3000, '\0');
    for (size_t i = 0; i < randomBytes.size(); ++i)
        randomBytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    // Open to others as well, because a file made by root would otherwise be closed to the
    // unprivileged child for reasons the case does not mean to test.
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                         fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    const fs::perms ro = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // The execute bits let the child pass through the folder and open files in it. Without them it
    // could not reach the store at all, which is a different failure from a folder it cannot write
    // to.
    const fs::perms roDir =
        ro | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

    using S = StoreOpenStatus;
    struct Case {
        const char* input;
        // Called on a freshly made folder with the store's path; it lays out what the opener will
        // find there.
        std::function<void(const std::string& path)> make;
        S status;
        bool untouched;        // every file under the test folder as it was
        const char* fragment;  // in the message ("" : no message)
    };
    const fs::path sub = dir / "sub";
    const Case cases[] = {
        {"a missing folder", [&](const std::string&) { fs::remove_all(sub); }, S::Opened, false,
         ""},
        {"an empty file", [&](const std::string& p) { WriteAll(p, "", rw); }, S::Opened, false, ""},
        {"a directory",
         [&](const std::string& p) {
             fs::create_directory(p);
             // A file inside lets the snapshots show that the directory's contents are left alone
             // too.
             WriteAll(p + "/notes.txt", "kept", rw);
         },
         S::NotAStore, true, "is a directory"},
        {"a pipe", [&](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); },
         S::NotAStore, true, "not a file"},
        {"a text file",
         [&](const std::string& p) { WriteAll(p, "this is someone's text, not a store\n", rw); },
         S::NotAStore, true, "not an SQLite database"},
        {"random bytes", [&](const std::string& p) { WriteAll(p, randomBytes, rw); }, S::NotAStore,
         true, "not an SQLite database"},
        {"another program's database",
         [&](const std::string& p) {
             // A sound SQLite file that lacks the store's own table, so it has to be told apart by
             // its contents and not by its header.
             Sql(p, "CREATE TABLE photos(id INTEGER PRIMARY KEY, name TEXT)");
             fs::permissions(p, rw);
         },
         S::NotAStore, true, "another program"},
        {"a truncated store", [&](const std::string& p) { WriteAll(p, truncated, rw); },
         S::MovedAside, false, ".corrupt-1"},
        {"a read-only store", [&](const std::string& p) { WriteAll(p, good, ro); }, S::ReadOnly,
         true, "will not be saved"},
        {"a store in a read-only folder",
         [&](const std::string& p) {
             // The file is written before the folder is narrowed; afterwards an ordinary user
             // could not create it.
             WriteAll(p, good, rw);
             fs::permissions(sub, roDir);
         },
         S::ReadOnly, true, "will not be saved"},
        {"a truncated store in a read-only folder",
         [&](const std::string& p) {
             // Renaming a file needs write permission on its folder, so this damage can be
             // reported but the file has to stay where it is.
             WriteAll(p, truncated, rw);
             fs::permissions(sub, roDir);
         },
         S::Corrupt, true, "cannot be moved aside"},
        {"a new store in a read-only folder",
         [&](const std::string&) { fs::permissions(sub, roDir); }, S::Failed, true, "read-only"},
        {"a folder that cannot be made",
         [&](const std::string&) {
             fs::remove_all(sub);
             WriteAll(sub.string(), "a file where the folder should be", rw);
         },
         S::Failed, true, "cannot make the folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Each case starts from an empty folder. TearDown has to run first: it lifts the read-only
        // mode a previous case may have set, which would make the removal in SetUp throw for an
        // ordinary user.
        TearDown();
        SetUp();
        c.make(path);
        // Taken after the case has laid out its files, so that only the opener's changes can show
        // up as a difference.
        const auto before = Snapshot(dir);
        Outcome o = OpenInChild(path, 300);
        // The skip returns from the whole test, so the remaining cases are not run either; without
        // dropped privileges their permissions would mean nothing.
        if (!o.dropped) GTEST_SKIP() << "cannot run the opener as an ordinary user";
        EXPECT_EQ(o.status, static_cast<int>(c.status)) << o.message;
        EXPECT_NE(o.message.find(c.fragment), std::string::npos) << o.message;
        if (*c.fragment) {
            EXPECT_NE(o.message.find(path), std::string::npos) << o.message;
        }
        const bool opened =
            c.status == S::Opened || c.status == S::ReadOnly || c.status == S::MovedAside;
        EXPECT_EQ(o.hasStore, opened);
        // The child has also set a value by now. For a read-only store the equal snapshots
        // therefore show that the value stayed in memory and did not reach the disk.
        if (c.untouched) {
            EXPECT_EQ(Snapshot(dir), before) << "a file was changed";
        }
        if (opened) {
            EXPECT_EQ(o.after, 7) << "a set value reads back within the run";
        }
        // The 5 comes from MakeStoreBytes: a store that cannot be written must still give its
        // saved values.
        if (c.status == S::ReadOnly) {
            EXPECT_EQ(o.before, 5);
        }
        // Read through a new connection in this process, so the 7 has to come from the file and
        // not from the child's memory.
        if (c.status == S::Opened || c.status == S::MovedAside) {
            EXPECT_EQ(SqliteStore::Open(path).store->GetInt("SelStyle"), 7) << "not saved";
        }
        if (c.status == S::MovedAside) {
            EXPECT_EQ(ReadAll(path + ".corrupt-1"), truncated);
            EXPECT_NE(o.message.find(path + ".corrupt-1"), std::string::npos) << o.message;
        }
    }
}

TEST_F(StoreTest, AStoreLockedByAnotherProcessIsWaitedForThenRefusedAndNeverMoved) {
    // The rollback journal: a writer there keeps readers out, unlike a WAL.
    Sql(path, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
    // The child may run as another user and needs to be able to write to the file and its folder.
    fs::permissions(path, fs::perms::all);
    sqlite3* holder = nullptr;
    Sql(path, "BEGIN EXCLUSIVE; INSERT INTO kv VALUES('SelStyle', 1);", &holder);
    const auto before = Snapshot(dir);
    Outcome o = OpenInChild(path, 300);
    EXPECT_EQ(o.status, static_cast<int>(StoreOpenStatus::Busy)) << o.message;
    EXPECT_FALSE(o.hasStore);
    EXPECT_NE(o.message.find("locked"), std::string::npos) << o.message;
    EXPECT_EQ(Snapshot(dir), before);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    // Held in WAL mode the store still opens: readers are not kept out there.
    fs::remove_all(dir / "sub");
    fs::create_directories(dir / "sub");
    MakeStoreBytes(path, 1);
    // Takes the write lock and leaves the insert uncommitted, so the open below meets a writer in
    // the middle of its work.
    Sql(path, "BEGIN IMMEDIATE; INSERT INTO kv VALUES('Other', 1);", &holder);
    StoreOpenResult r = SqliteStore::Open(path, 300);
    EXPECT_EQ(r.status, StoreOpenStatus::Opened) << r.message;
    ASSERT_TRUE(r.store);
    // The last committed value, from MakeStoreBytes, is what a reader sees beside the open
    // transaction.
    EXPECT_EQ(r.store->GetInt("SelStyle"), 5);
    // Closing with the transaction still open rolls it back, so the insert of 'Other' is dropped.
    sqlite3_close(holder);
}

TEST_F(StoreTest, EachCorruptionGetsItsOwnNameAndTheJournalFilesMoveWithTheirDatabase) {
    MakeStoreBytes(path, 400);
    // A crash leaves the last write in the WAL beside the file.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = SqliteStore::Open(path).store;
        if (s) s->SetInt("zzzOnlyInTheWal", 1);
        raise(SIGKILL);
        _exit(4);
    }
    waitpid(child, nullptr, 0);
    // A clean close by the last connection would delete both files; they are here because the
    // child was killed.
    ASSERT_TRUE(fs::exists(path + "-wal"));
    ASSERT_TRUE(fs::exists(path + "-shm"));
    // Damage the header of every b-tree page: those the WAL does not hold stay damaged.
    {
        const auto pages = fs::file_size(path) / 4096;
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        // Starts at the second page, offset 4096, because the first one holds the file header.
        // With that intact the file is still taken for an SQLite database, one with damaged
        // contents.
        for (std::uintmax_t page = 1; page < pages; ++page) {
            f.seekp(static_cast<std::streamoff>(page * 4096));
            f << std::string(8, '\xff');
        }
    }
    // Read after the damage and before the open, as the exact bytes that the moved files must
    // still have.
    const std::string firstDamaged = ReadAll(path);
    const std::string firstWal = ReadAll(path + "-wal");

    StoreOpenResult r = SqliteStore::Open(path);
    ASSERT_EQ(r.status, StoreOpenStatus::MovedAside) << r.message;
    EXPECT_EQ(r.movedTo, path + ".corrupt-1");
    EXPECT_EQ(ReadAll(path + ".corrupt-1"), firstDamaged);
    EXPECT_EQ(ReadAll(path + ".corrupt-1-wal"), firstWal);
    // Its bytes are not compared: SQLite uses this file as shared working memory and may change it
    // while opening.
    EXPECT_TRUE(fs::exists(path + ".corrupt-1-shm"));
    EXPECT_EQ(r.store->GetInt("zzzOnlyInTheWal"), 0) << "the old WAL went into the fresh store";
    EXPECT_EQ(r.store->GetInt("SelStyle"), 0);
    // Closes the fresh store before its file is overwritten, so that no live connection or journal
    // of its own gets mixed up with the second damaged file.
    r.store.reset();

    // 6000 bytes hold one full page of 4096 and 1904 bytes of the next: a valid header followed by
    // a database cut short.
    WriteAll(path, firstDamaged.substr(0, 6000), fs::perms::owner_read | fs::perms::owner_write);
    r = SqliteStore::Open(path);
    ASSERT_EQ(r.status, StoreOpenStatus::MovedAside) << r.message;
    // The name ending in 1 is taken by the first damaged file, so the number goes up and both are
    // kept.
    EXPECT_EQ(r.movedTo, path + ".corrupt-2");
    EXPECT_EQ(ReadAll(path + ".corrupt-2"), firstDamaged.substr(0, 6000));
    EXPECT_EQ(ReadAll(path + ".corrupt-1"), firstDamaged) << "the first one was overwritten";
    EXPECT_EQ(ReadAll(path + ".corrupt-1-wal"), firstWal);
}

// Copies of the game started at the same moment on a store that does not exist yet race
// through making it (the WAL switch, the table); none may take another's lock for damage.
TEST_F(StoreTest, SeveralProcessesStartingTogetherOnANewStoreAllOpenItAndMoveNothing) {
    for (int processes = 2; processes <= 6; ++processes)
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(std::to_string(processes) + " processes, round " + std::to_string(round));
            // The folder goes too, so the processes also race to create it.
            fs::remove_all(dir / "sub");
            int gate[2];
            ASSERT_EQ(pipe(gate), 0);
            std::vector<pid_t> children;
            for (int i = 0; i < processes; ++i) {
                pid_t child = fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    // Each child must drop its own copy of the writing end, or its read below
                    // would wait for an end of file that it is itself holding back.
                    close(gate[1]);
                    char c;
                    (void)!read(gate[0], &c, 1);  // all wait here until the gate closes
                    StoreOpenResult r = SqliteStore::Open(path);
                    if (r.store) r.store->SetInt("Process" + std::to_string(i), i);
                    // A busy result without a message is turned into exit code 100, so that it
                    // fails the parent's check of the codes.
                    bool saidWhy = r.status != StoreOpenStatus::Busy || !r.message.empty();
                    _exit(saidWhy ? static_cast<int>(r.status) : 100);
                }
                children.push_back(child);
            }
            close(gate[0]);
            // Closing the last writing end gives every waiting child end of file at once, which
            // starts them as close together as possible.
            close(gate[1]);
            std::vector<int> codes;
            for (pid_t child : children) {
                int status = 0;
                waitpid(child, &status, 0);
                ASSERT_TRUE(WIFEXITED(status));
                // Kept in the order the children were started, so codes[i] belongs to the process
                // that wrote the key ending in i.
                codes.push_back(WEXITSTATUS(status));
                EXPECT_TRUE(codes.back() == static_cast<int>(StoreOpenStatus::Opened) ||
                            codes.back() == static_cast<int>(StoreOpenStatus::Busy))
                    << "status " << codes.back();
            }
            for (const auto& e : fs::directory_iterator(dir / "sub")) {
                EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos)
                    << e.path();
            }
            auto s = SqliteStore::Open(path).store;
            ASSERT_TRUE(s);
            // A process that was told the store is busy had nothing to write to, so values are
            // expected just from those that opened it.
            for (int i = 0; i < processes; ++i)
                if (codes[static_cast<size_t>(i)] == static_cast<int>(StoreOpenStatus::Opened)) {
                    EXPECT_EQ(s->GetInt("Process" + std::to_string(i)), i);
                }
        }
}

// The look the processes above rely on, made to happen: a store another copy of the game is
// still writing looks damaged for an instant. The first look sees a database cut short; the
// whole one is in its place before the second look, which must open it and move nothing.
TEST_F(StoreTest, AStoreThatLooksDamagedForAnInstantIsOpenedAtTheSecondLookAndNeverMoved) {
    const std::string whole = (dir / "whole.sqlite").string();
    {
        auto s = SqliteStore::Open(whole).store;
        ASSERT_TRUE(s);
        s->SetInt("Kept", 7);
    }
    std::string bytes;
    {
        std::ifstream in(whole, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 1024u);
    // The header and a little more: a database whose pages are not all there yet.
    std::ofstream(path, std::ios::binary) << bytes.substr(0, 1024);
    std::thread finisher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        fs::rename(whole, path);
    });
    StoreOpenResult r = SqliteStore::Open(path);
    finisher.join();
    EXPECT_EQ(r.status, StoreOpenStatus::Opened) << r.message;
    ASSERT_TRUE(r.store);
    EXPECT_EQ(r.store->GetInt("Kept"), 7);
    for (const auto& e : fs::directory_iterator(dir / "sub"))
        EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace tessera
