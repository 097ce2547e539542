// Index: what the path holds (before SQLite sees it) · one checked connection · moving a damaged
// store aside · the player's messages · Open · reads and writes.
#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/Log.h"

namespace tessera {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Journal files that belong to a database and go wherever it goes: a journal left beside a
// fresh store would be replayed into it.
constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};

// A store another copy of the game is making at this moment can look damaged for an instant;
// what is really damaged is still damaged when looked at again after this pause. A page's store
// in the browser has no other writer, and a pause there would hold the page's only thread.
#if defined(__EMSCRIPTEN__)
constexpr auto kCorruptRecheck = std::chrono::milliseconds(0);
#else
constexpr auto kCorruptRecheck = std::chrono::milliseconds(100);
#endif
constexpr auto kBusyRetry = std::chrono::milliseconds(20);

std::string SystemError(int err) {
    return std::error_code(err, std::generic_category()).message();
}

bool Exists(const std::string& p) {
    struct stat st {};
    return lstat(p.c_str(), &st) == 0;
}

bool Writable(const std::string& p) {
    return access(p.c_str(), W_OK) == 0;
}

std::string FolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// ---- what the path holds, found from its type and header without opening it as a database ----

enum class PathKind { Absent, Empty, Sqlite, Directory, Special, Foreign, Unreadable };

struct PathCheck {
    PathKind kind = PathKind::Absent;
    std::string why;  // Unreadable: the system's reason
    dev_t device = 0;
    ino_t inode = 0;
};

PathCheck CheckPath(const std::string& path) {
    PathCheck c;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        // ENOTDIR: a file stands where a folder should; making the folder says so.
        if (errno != ENOENT && errno != ENOTDIR) {
            c.kind = PathKind::Unreadable;
            c.why = SystemError(errno);
        }
        return c;
    }
    c.device = st.st_dev;
    c.inode = st.st_ino;
    if (S_ISDIR(st.st_mode)) {
        c.kind = PathKind::Directory;
    } else if (!S_ISREG(st.st_mode)) {
        c.kind = PathKind::Special;
    } else if (st.st_size == 0) {
        c.kind = PathKind::Empty;  // SQLite takes an empty file for an empty database
    } else {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            c.kind = PathKind::Unreadable;
            c.why = SystemError(errno);
            return c;
        }
        static constexpr char kMagic[16] = "SQLite format 3";  // with its NUL: 16 bytes
        char header[sizeof kMagic] = {};
        ssize_t n = pread(fd, header, sizeof header, 0);
        close(fd);
        c.kind = n == static_cast<ssize_t>(sizeof header) &&
                         std::memcmp(header, kMagic, sizeof header) == 0
                     ? PathKind::Sqlite
                     : PathKind::Foreign;
    }
    return c;
}

// ---- one checked connection ----

enum class Verdict { Ready, Busy, Corrupt, Foreign, NeedsReadOnly, Failed };

struct Attempt {
    Verdict verdict = Verdict::Failed;
    std::string why;
    int code = 0;  // Failed: SQLite's extended code and the system's errno
    int sysErrno = 0;
    bool readOnly = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;

    void Close() {
        sqlite3_finalize(get);
        sqlite3_finalize(set);
        sqlite3_close(db);
        get = set = nullptr;
        db = nullptr;
    }
};

Verdict FromCode(int rc, bool readOnly) {
    switch (rc & 0xff) {
        // A store being set up by another copy reports "database is locked": wait, never move.
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Verdict::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Verdict::Corrupt;
        case SQLITE_READONLY:
            return readOnly ? Verdict::Failed : Verdict::NeedsReadOnly;
        default:
            return Verdict::Failed;
    }
}

// Runs `sql`, collecting the first column of its rows; the SQLite result code.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!rows) continue;
        const unsigned char* text = sqlite3_column_text(st, 0);
        rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A file: URI, so that a read-only open can ask for immutable (see OpenOnce).
std::string Uri(const std::string& path, bool immutable) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    std::string uri = "file://";
    for (unsigned char ch : ec ? path : absolute.string()) {
        if (std::isalnum(ch) || std::strchr("/-._~", ch)) {
            uri += static_cast<char>(ch);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", ch);
            uri += escaped;
        }
    }
    if (immutable) uri += "?immutable=1";
    return uri;
}

Attempt OpenOnce(const std::string& path, bool readOnly, int timeoutMs) {
    Attempt a;
    a.readOnly = readOnly;
    auto fail = [&](int rc) {
        a.verdict = FromCode(rc, readOnly);
        a.why = a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc);
        a.code = a.db ? sqlite3_extended_errcode(a.db) : rc;
        a.sysErrno = a.db ? sqlite3_system_errno(a.db) : 0;
        a.Close();
        return a;
    };
    auto refuse = [&](Verdict verdict, std::string why) {
        a.verdict = verdict;
        a.why = std::move(why);
        a.Close();
        return a;
    };
    // A read-only open makes no -wal or -shm beside a file it may not write; with a journal
    // already there it must read it, so it opens normally then.
    const bool hadWal = Exists(path + "-wal");
    const bool immutable = readOnly && !hadWal;
    const int flags = SQLITE_OPEN_URI | (readOnly ? SQLITE_OPEN_READONLY
                                                  : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(Uri(path, immutable).c_str(), &a.db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, std::max(timeoutMs, 0));
    // Until the file has proved sound, closing must not checkpoint a WAL found beside it into it:
    // a damaged store and its journal are moved aside as they were found. A WAL that only this
    // open made is empty; closing as usual removes it again.
    if (hadWal) sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // ---- reads only: nothing is written before the file has proved to be a sound store ----
    std::vector<std::string> mode, tables, check;
    if ((rc = Query(a.db, "PRAGMA journal_mode", &mode)) != SQLITE_OK) return fail(rc);
    if ((rc = Query(a.db, "SELECT name FROM sqlite_master WHERE type = 'table'", &tables)) !=
        SQLITE_OK)
        return fail(rc);
    const bool hasTable = std::find(tables.begin(), tables.end(), "kv") != tables.end();
    if (!tables.empty() && !hasTable)
        return refuse(Verdict::Foreign, "it is an SQLite database of another program");
    if ((rc = Query(a.db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check.empty() || check[0] != "ok")
        return refuse(Verdict::Corrupt,
                      "integrity check: " + (check.empty() ? std::string("no answer") : check[0]));

    // ---- writes: several copies starting on a new store race through these; the loser of
    // each sees "database is locked" and the attempt is made again ----
    if (!readOnly) {
        if ((rc = Query(a.db, "PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK) return fail(rc);
        // The WAL is folded into the file every hundred pages (about 25 wins) and kept at that
        // size, rather than SQLite's thousand: the store then lives in well under a megabyte
        // and a nearly full disk still takes every win.
        if ((rc = Query(a.db, "PRAGMA wal_autocheckpoint=100", nullptr)) != SQLITE_OK ||
            (rc = Query(a.db, "PRAGMA journal_size_limit=524288", nullptr)) != SQLITE_OK)
            return fail(rc);
        // A file system that cannot hold a WAL keeps the rollback journal; writes stay durable.
        if (mode.empty() || mode[0] != "wal")
            if ((rc = Query(a.db, "PRAGMA journal_mode=WAL", nullptr)) != SQLITE_OK)
                return fail(rc);
        if (!hasTable &&
            (rc = Query(a.db,
                        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT "
                        "NULL)",
                        nullptr)) != SQLITE_OK)
            return fail(rc);
    }
    if (hasTable || !readOnly) {
        rc = sqlite3_prepare_v2(a.db, "SELECT value FROM kv WHERE key = ?1", -1, &a.get, nullptr);
        if (rc == SQLITE_OK && !readOnly)
            rc = sqlite3_prepare_v2(a.db,
                                    "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                    -1, &a.set, nullptr);
        // A table named kv without our columns is someone else's.
        if ((rc & 0xff) == SQLITE_ERROR)
            return refuse(Verdict::Foreign, std::string("its kv table is not a store's (") +
                                                sqlite3_errmsg(a.db) + ")");
        if (rc != SQLITE_OK) return fail(rc);
    }
    if (hadWal) sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    a.verdict = Verdict::Ready;
    return a;
}

// Repeats OpenOnce while the store is locked, until `deadline`; a file that turns out not to
// be writable is opened read-only.
Attempt OpenWithin(const std::string& path, bool readOnly, Clock::time_point deadline) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        Attempt a = OpenOnce(path, readOnly, static_cast<int>(left.count()));
        if (a.verdict == Verdict::NeedsReadOnly) {
            readOnly = true;
            continue;
        }
        if (a.verdict != Verdict::Busy || Clock::now() >= deadline) return a;
        std::this_thread::sleep_for(kBusyRetry);
    }
}

// ---- moving a damaged store aside ----

// Renames without ever replacing `to`; 0 or the errno.
int RenameNoReplace(const std::string& from, const std::string& to) {
#if defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // The file system cannot refuse a replace itself.
    if (Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves `path` and its journal files to the first free "<path>.corrupt-N"; earlier ones are
// never touched. `journals` lists the journal files that went along. False with the reason when
// it cannot.
bool MoveAside(const std::string& path, std::string& target, std::string& journals,
               std::string& why) {
    for (int n = 1; n < 100000; ++n) {
        const std::string to = path + ".corrupt-" + std::to_string(n);
        bool taken = Exists(to);
        for (const char* j : kJournals) taken = taken || Exists(to + j);
        if (taken) continue;
        int err = RenameNoReplace(path, to);
        if (err == EEXIST) continue;
        if (err != 0) {
            why = SystemError(err);
            return false;
        }
        std::vector<std::string> moved;
        for (const char* j : kJournals) {
            if (!Exists(path + j)) continue;
            err = RenameNoReplace(path + j, to + j);
            if (err == 0) {
                moved.emplace_back(j);
                continue;
            }
            // Put everything back together rather than leave a journal beside the fresh store,
            // which would take it for its own.
            why = "its " + std::string(j) + " file cannot be moved: " + SystemError(err);
            for (const std::string& back : moved) (void)RenameNoReplace(to + back, path + back);
            if (RenameNoReplace(to, path) != 0) why += "; the database is now at " + to;
            return false;
        }
        for (const std::string& j : moved) journals += (journals.empty() ? "" : ", ") + j;
        target = to;
        return true;
    }
    why = "no free .corrupt-N name";
    return false;
}

// ---- the player's messages: each names the path and what to do about it ----

constexpr const char* kOtherPath = "start with --store and another path";

// SQLite's errno for a failed write is often gone by the time it reports "disk I/O error": the
// two causes a player can mend are looked for directly.
int LikelyErrno(const std::string& path) {
    constexpr unsigned long long kAlmostNothing = 64 * 1024;  // less than a few pages of WAL
    struct statvfs fsInfo {};
    if (statvfs(FolderOf(path).c_str(), &fsInfo) == 0 &&
        static_cast<unsigned long long>(fsInfo.f_bavail) * fsInfo.f_frsize < kAlmostNothing)
        return ENOSPC;
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        for (const char* end : {"", "-wal", "-journal"}) {
            struct stat st {};
            if (stat((path + end).c_str(), &st) == 0 &&
                static_cast<unsigned long long>(st.st_size) + kAlmostNothing >= limit.rlim_cur)
                return EFBIG;
        }
    return 0;
}

// What opening made, to be taken back when it fails: files that were not there before it.
struct Made {
    bool file = false;
    bool journal[std::size(kJournals)] = {};
    std::vector<std::string> folders;  // innermost first
};

Made BeforeOpening(const std::string& path) {
    Made made;
    made.file = !Exists(path);
    for (size_t k = 0; k < std::size(kJournals); ++k)
        made.journal[k] = !Exists(path + kJournals[k]);
    for (fs::path f = FolderOf(path); !f.empty() && !Exists(f.string()); f = f.parent_path())
        made.folders.push_back(f.string());
    return made;
}

// Removes what a failed open made: a file while it is still empty, journal files while the WAL
// holds nothing, then the folders (rmdir takes only empty ones). An open that fails on a full
// disk leaves the folder as it found it, not an empty store or a broken index beside it.
void TakeBack(const std::string& path, const Made& made) {
    auto emptyFile = [](const std::string& p) {
        struct stat st {};
        return lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
    };
    // A WAL with content holds a store's pages: then nothing is ours to take.
    if (Exists(path + "-wal") && !emptyFile(path + "-wal")) return;
    for (size_t k = 0; k < std::size(kJournals); ++k)
        // The index file of an empty WAL indexes nothing, whatever its size.
        if (made.journal[k] && Exists(path + kJournals[k])) unlink((path + kJournals[k]).c_str());
    if (made.file && emptyFile(path)) unlink(path.c_str());
    for (const std::string& f : made.folders) rmdir(f.c_str());
}

// What a failed SQLite call means for the player, and what to do about it. SQLite says "disk I/O
// error" for a full disk too; the system's errno tells them apart.
struct Meaning {
    std::string what;    // "the disk is full"
    std::string advice;  // "free some disk space"
};

Meaning Explain(int code, int sysErrno, const std::string& sqliteMessage) {
    const std::string detail = " (" + sqliteMessage + ")";
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {
                "it is locked by another program (another copy of the game, or a tool that "
                "has it open)",
                "close the other program"};
        case SQLITE_FULL:
            return {"the disk is full", "free some disk space"};
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            if (sysErrno == ENOSPC || sysErrno == EDQUOT)
                return {"the disk is full (SQLite reports it as \"" + sqliteMessage + "\")",
                        "free some disk space"};
            if (sysErrno == EFBIG)
                return {
                    "the file has reached the largest size this process may write (SQLite "
                    "reports it as \"" +
                        sqliteMessage + "\")",
                    "raise the file size limit (ulimit -f) or " + std::string(kOtherPath)};
            return {"the disk or its file system failed a read or write (SQLite's \"" +
                        sqliteMessage + "\"" +
                        (sysErrno ? ": " + SystemError(sysErrno) : std::string()) + ")",
                    "check the disk, or " + std::string(kOtherPath)};
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
            return {
                "its kv table refuses the game's values: a trigger, CHECK or STRICT rule "
                "that the game never made" +
                    detail,
                "remove that rule from the table, or " + std::string(kOtherPath)};
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return {"it can no longer be written" + detail,
                    "make the file and its folder writable again"};
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return {"it is damaged" + detail,
                    "quit and start again: the damaged file is then set aside and a fresh store "
                    "made"};
        default:
            return {"SQLite refused the write" + detail, kOtherPath};
    }
}

// Which of the two keeps the store from being written: the file, or the folder that must take
// its journal (and, to move it aside, its new name).
const char* ReadOnlyPart(const std::string& path) {
    return Writable(path) ? "folder" : "file";
}

}  // namespace

// ---- Open ----

std::string SqliteStore::DefaultPath(std::string* why) {
    auto absolute = [](const char* name) {
        const char* v = std::getenv(name);
        return v && v[0] == '/' ? std::string(v) : std::string();
    };
    if (std::string xdg = absolute("XDG_DATA_HOME"); !xdg.empty())
        return xdg + "/tessera/store.sqlite";
    if (std::string home = absolute("HOME"); !home.empty())
        return home + "/.local/share/tessera/store.sqlite";
    if (why) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        auto state = [](const char* name, const char* v) {
            return std::string(name) +
                   (!v || !*v ? " is not set"
                              : " is not an absolute path (\"" + std::string(v) + "\")");
        };
        *why = "no place for the store of records and settings: " + state("HOME", home) + " and " +
               state("XDG_DATA_HOME", xdg) +
               "; set HOME, or XDG_DATA_HOME to an absolute folder, or start with --store PATH";
    }
    return {};
}

StoreOpenResult SqliteStore::Open(const std::string& path, int busyTimeoutMs) {
    StoreOpenResult r;
    auto refuse = [&](StoreOpenStatus status, std::string message) {
        r.status = status;
        r.message = std::move(message);
        return std::move(r);
    };
    const auto timeout = std::chrono::milliseconds(std::max(busyTimeoutMs, 0));
    const std::string folder = FolderOf(path);
    const Made made = BeforeOpening(path);

    // ---- before SQLite opens anything: it would make an empty database of a missing file and
    // report a foreign one as damaged ----
    const PathCheck found = CheckPath(path);
    switch (found.kind) {
        case PathKind::Directory:
            return refuse(StoreOpenStatus::NotAStore, "the store path " + path +
                                                          " is a directory, not a file; nothing "
                                                          "was changed. Start with --store and "
                                                          "the path of a file");
        case PathKind::Special:
            return refuse(StoreOpenStatus::NotAStore,
                          "the store path " + path +
                              " is a device or a pipe, not a file; nothing was changed. Start "
                              "with --store and the path of a file");
        case PathKind::Foreign:
            return refuse(StoreOpenStatus::NotAStore,
                          path +
                              " is not a store (not an SQLite database); it was left as it "
                              "is. Move it away or " +
                              kOtherPath);
        case PathKind::Unreadable:
            return refuse(StoreOpenStatus::Failed, "cannot read the store " + path + " (" +
                                                       found.why +
                                                       "); nothing was changed. Check its "
                                                       "permissions or " +
                                                       kOtherPath);
        case PathKind::Absent: {
            std::error_code ec;
            fs::create_directories(folder, ec);
            if (ec && !fs::is_directory(folder))
                return refuse(StoreOpenStatus::Failed,
                              "cannot make the folder " + folder + " for the store " + path + " (" +
                                  ec.message() +
                                  "); start with --store and a path in a folder you can write");
            if (!Writable(folder))
                return refuse(StoreOpenStatus::Failed,
                              "cannot create the store " + path + ": its folder " + folder +
                                  " is read-only; start with --store and a path in a folder "
                                  "you can write");
            break;
        }
        case PathKind::Empty:
        case PathKind::Sqlite:
            break;
    }

    const bool readOnly = found.kind != PathKind::Absent && !(Writable(path) && Writable(folder));
    Attempt a = OpenWithin(path, readOnly, Clock::now() + timeout);
    if (a.verdict == Verdict::Corrupt) {
        std::this_thread::sleep_for(kCorruptRecheck);
        a = OpenWithin(path, a.readOnly, Clock::now() + timeout);
    }
    const std::string seconds = std::to_string((busyTimeoutMs + 500) / 1000);
    switch (a.verdict) {
        case Verdict::Ready:
            r.store.reset(new SqliteStore(a.db, path, a.readOnly, a.get, a.set));
            r.status = a.readOnly ? StoreOpenStatus::ReadOnly : StoreOpenStatus::Opened;
            if (a.readOnly)
                r.message = "the store " + path + " cannot be written (the " + ReadOnlyPart(path) +
                            " is read-only); playing on, but records and settings will not be "
                            "saved";
            return r;
        case Verdict::Busy:
            return refuse(StoreOpenStatus::Busy,
                          "the store " + path +
                              " is locked by another program (is the game already running?); "
                              "waited " +
                              seconds +
                              " s and left it as it is. Close the other copy and start again");
        case Verdict::Foreign:
            TakeBack(path, made);  // reading a WAL database makes its index file
            return refuse(StoreOpenStatus::NotAStore, path + " is not a store (" + a.why +
                                                          "); it was left as it is. Move it "
                                                          "away or " +
                                                          kOtherPath);
        case Verdict::Failed:
        case Verdict::NeedsReadOnly: {
            // What this open made goes again: an empty file left there would be a store that
            // holds nothing, and "nothing was changed" would not be true.
            TakeBack(path, made);
            const int sysErrno =
                (a.code & 0xff) == SQLITE_IOERR && a.sysErrno == 0 ? LikelyErrno(path) : a.sysErrno;
            Meaning m = Explain(a.code, sysErrno, a.why);
            m.advice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(m.advice[0])));
            return refuse(StoreOpenStatus::Failed, "cannot open the store " + path + ": " + m.what +
                                                       "; nothing was changed. " + m.advice);
        }
        case Verdict::Corrupt:
            break;
    }

    // ---- reported corrupt: moved aside, but only the very file that was checked ----
    if (a.readOnly)
        return refuse(StoreOpenStatus::Corrupt,
                      "the store " + path + " is damaged (" + a.why +
                          ") and cannot be moved aside: the " + ReadOnlyPart(path) +
                          " is read-only; nothing was changed. Make the " + ReadOnlyPart(path) +
                          " writable so that the game can set it aside, or " + kOtherPath);
    const PathCheck now = CheckPath(path);
    const bool sameFile = found.kind != PathKind::Absent && now.kind != PathKind::Absent &&
                          now.device == found.device && now.inode == found.inode;
    if (!sameFile)
        return refuse(StoreOpenStatus::Failed,
                      "the store " + path +
                          " changed while it was being opened (by another copy of the game?); "
                          "nothing was moved. Start again");
    std::string why, journals;
    if (!MoveAside(path, r.movedTo, journals, why))
        return refuse(StoreOpenStatus::Corrupt, "the store " + path + " is damaged (" + a.why +
                                                    ") and cannot be moved aside (" + why +
                                                    "). Move it away yourself or " + kOtherPath);
    const std::string moved = "the store " + path + " was damaged (" + a.why + "); moved it to " +
                              r.movedTo +
                              (journals.empty() ? "" : " (its " + journals + " files beside it)");
    Attempt fresh = OpenWithin(path, false, Clock::now() + timeout);
    if (fresh.verdict != Verdict::Ready)
        return refuse(StoreOpenStatus::Failed,
                      moved + ", but no fresh store can be made there (" + fresh.why + ")");
    r.store.reset(new SqliteStore(fresh.db, path, false, fresh.get, fresh.set));
    r.status = StoreOpenStatus::MovedAside;
    r.message = moved + ", and started a fresh store";
    return r;
}

// ---- reads and writes ----

// The pending units run over the file's values: reads see the file under what the units set,
// writes go into the map only.
class SqliteStore::Layer final : public KeyValueStore {
public:
    Layer(SqliteStore& store, std::map<std::string, Value>& values)
        : store_(store), values_(values) {}
    std::int64_t GetInt(const std::string& key) override {
        const std::optional<Value> v = Read(key);
        return v && std::holds_alternative<std::int64_t>(*v) ? std::get<std::int64_t>(*v) : 0;
    }
    float GetFloat(const std::string& key) override {
        const std::optional<Value> v = Read(key);
        return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : 0.0f;
    }
    void SetInt(const std::string& key, std::int64_t value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    bool HasKey(const std::string& key) override { return Read(key).has_value(); }
    void Apply(const Change& change) override { change(*this); }

private:
    std::optional<Value> Read(const std::string& key) {
        if (auto it = values_.find(key); it != values_.end()) return it->second;
        return store_.FileValue(key);
    }
    SqliteStore& store_;
    std::map<std::string, Value>& values_;
};

SqliteStore::SqliteStore(sqlite3* db, std::string path, bool readOnly, sqlite3_stmt* get,
                         sqlite3_stmt* set)
    : db_(db), path_(std::move(path)), readOnly_(readOnly), get_(get), set_(set) {
    // Opening may wait for another copy; from now on only a new unit waits, briefly.
    sqlite3_busy_timeout(db_, 0);
}

SqliteStore::~SqliteStore() {
    assert(!inUnit_ && "a store closed inside a unit of writes");
    if (!pending_.empty()) {
        sqlite3_busy_timeout(db_, kClosingWaitMs);
        nextTry_ = {};
        SavePending();
    }
    if (!pending_.empty()) {
        const Meaning m = Explain(failCode_, failErrno_, failMessage_);
        Report("the store " + path_ + " still cannot be written: " + m.what + "; " +
               std::to_string(pending_.size()) +
               " updates of records or settings made in this run are lost. Next time, " + m.advice);
    }
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_close(db_);
}

void SqliteStore::Report(const std::string& line) {
    if (report_)
        report_(line);
    else
        Log::Error("Store: " + line);
}

void SqliteStore::Fail(int rc) {
    if (unitFailed_) return;  // the first failure of a unit is its reason
    unitFailed_ = true;
    failCode_ = sqlite3_extended_errcode(db_);
    if (failCode_ == SQLITE_OK) failCode_ = rc;
    failErrno_ = sqlite3_system_errno(db_);
    failMessage_ = sqlite3_errmsg(db_);
    if ((failCode_ & 0xff) == SQLITE_IOERR && failErrno_ == 0) failErrno_ = LikelyErrno(path_);
}

bool SqliteStore::Find(const std::string& key) {
    if (!get_) return false;
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && inUnit_) Fail(rc);
    return rc == SQLITE_ROW;
}

std::optional<SqliteStore::Value> SqliteStore::FileValue(const std::string& key) {
    std::optional<Value> value;
    if (Find(key)) {
        switch (sqlite3_column_type(get_, 0)) {
            case SQLITE_INTEGER:
                value = Value(static_cast<std::int64_t>(sqlite3_column_int64(get_, 0)));
                break;
            case SQLITE_FLOAT:
                value = Value(static_cast<float>(sqlite3_column_double(get_, 0)));
                break;
            default:  // held, but in a form the game never writes: of neither type
                break;
        }
    }
    if (get_) sqlite3_reset(get_);
    return value;
}

const SqliteStore::Value* SqliteStore::Pending(const std::string& key) const {
    // Inside a unit the file is the truth: every earlier unit has landed.
    if (inUnit_) return nullptr;
    auto it = pendingValues_.find(key);
    return it == pendingValues_.end() ? nullptr : &it->second;
}

std::int64_t SqliteStore::GetInt(const std::string& key) {
    const Value* p = Pending(key);
    const std::optional<Value> v = p ? std::optional<Value>(*p) : FileValue(key);
    return v && std::holds_alternative<std::int64_t>(*v) ? std::get<std::int64_t>(*v) : 0;
}

float SqliteStore::GetFloat(const std::string& key) {
    const Value* p = Pending(key);
    const std::optional<Value> v = p ? std::optional<Value>(*p) : FileValue(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : 0.0f;
}

bool SqliteStore::HasKey(const std::string& key) {
    if (Pending(key)) return true;
    const bool found = Find(key);
    if (get_) sqlite3_reset(get_);
    return found;
}

void SqliteStore::Write(const std::string& key, const Value& value) {
    if (!inUnit_) {
        Apply([key, value](KeyValueStore& s) {
            if (const auto* i = std::get_if<std::int64_t>(&value))
                s.SetInt(key, *i);
            else
                s.SetFloat(key, std::get<float>(value));
        });
        return;
    }
    if (unitFailed_) return;  // the unit is lost for now: the rest of it goes nowhere
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<std::int64_t>(&value))
        sqlite3_bind_int64(set_, 2, *i);
    else
        sqlite3_bind_double(set_, 2, static_cast<double>(std::get<float>(value)));
    const int rc = sqlite3_step(set_);
    sqlite3_reset(set_);
    if (rc != SQLITE_DONE) {
        Fail(rc);
        return;
    }
    // A trigger may drop or change a write without an error: what the file holds now is read
    // back, so that such a table is said like one that refuses outright.
    if (FileValue(key) != std::optional<Value>(value) && !unitFailed_) {
        unitFailed_ = true;
        failCode_ = SQLITE_CONSTRAINT;
        failErrno_ = 0;
        failMessage_ = "it kept another value than the one written to \"" + key + "\"";
    }
}

void SqliteStore::SetInt(const std::string& key, std::int64_t value) {
    Write(key, Value(value));
}
void SqliteStore::SetFloat(const std::string& key, float value) {
    Write(key, Value(value));
}

bool SqliteStore::ApplyToFile(const Change& change) {
    unitFailed_ = false;
    // IMMEDIATE takes the write lock now: a reader's lock turned into a writer's in the middle
    // of the unit could meet another copy's and fail half-way.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Fail(rc);
        return false;
    }
    inUnit_ = true;
    change(*this);
    inUnit_ = false;
    if (!unitFailed_ && (rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)) != SQLITE_OK)
        Fail(rc);
    // A part of a unit must never be committed: what is in the transaction is dropped whole.
    if (unitFailed_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return !unitFailed_;
}

void SqliteStore::RebuildPendingValues() {
    pendingValues_.clear();
    Layer layer(*this, pendingValues_);
    for (const Change& change : pending_) change(layer);
}

void SqliteStore::Apply(const Change& change) {
    if (inUnit_) {
        change(*this);
        return;
    }
    if (readOnly_) {
        Layer layer(*this, pendingValues_);
        change(layer);
        return;
    }
    pending_.push_back(change);
    nextTry_ = {};  // a new unit is tried at once, behind those still waiting
    sqlite3_busy_timeout(db_, kWriteWaitMs);
    SavePending();
    sqlite3_busy_timeout(db_, 0);
    // Not landed: it reads as if it had, over the file as it is now.
    if (!pending_.empty()) RebuildPendingValues();
}

void SqliteStore::SavePending() {
    if (pending_.empty() || readOnly_ || inUnit_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextTry_) return;
    const size_t waiting = pending_.size();
    while (!pending_.empty() && ApplyToFile(pending_.front())) pending_.pop_front();
    if (pending_.empty()) {
        pendingValues_.clear();
        if (failing_)
            Report("the store " + path_ + " can be written again; the " + std::to_string(waiting) +
                   " updates that were waiting are saved");
        failing_ = false;
        return;
    }
    nextTry_ = now + kRetryEvery;
    // Some landed: what is left is made anew over the file that now holds them.
    if (pending_.size() != waiting) RebuildPendingValues();
    if (failing_) return;
    failing_ = true;
    const Meaning m = Explain(failCode_, failErrno_, failMessage_);
    Report("the store " + path_ + " cannot be written: " + m.what +
           "; playing on, and what is not saved is kept and written as soon as it can be, "
           "while the game runs. To keep it, " +
           m.advice);
}

}  // namespace tessera
