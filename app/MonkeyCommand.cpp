// monkey --seed S --frames N: random input over the whole game, headless, with the invariants
// checked after every frame (bots/Monkey.h). On success one summary line:
//   monkey seed <s> frames <n> scenes <name> <frames> … loads <n> taps <n> … won <n>
// On a broken invariant, a crash or a sanitizer report, the line to replay it by:
//   monkey seed <s> frame <n>: <what broke>
// Exit: 0 every invariant held, 1 one broke (or the store could not be opened), 2 a bad
// argument; a crash ends the process with its signal after the line.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/Commands.h"
#include "bots/Monkey.h"
#include "platform/store/SqliteStore.h"

#if defined(__SANITIZE_ADDRESS__)
#define TESSERA_MONKEY_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSERA_MONKEY_SANITIZERS 1
#endif
#endif
#if TESSERA_MONKEY_SANITIZERS
#include <sanitizer/common_interface_defs.h>
#endif

namespace tessera {

namespace {

constexpr const char* kUsageLine = "usage: tessera monkey --seed S --frames N [--store PATH]\n";

// What a crash report names; written before every frame, read by the handlers below.
volatile std::sig_atomic_t gFrame = 0;
std::uint64_t gSeed = 0;

// Decimal digits of `v` into `out` (at least 21 bytes), for the signal handler, which may not
// call the formatting functions.
size_t Digits(unsigned long long v, char* out) {
    char tmp[24];
    size_t n = 0;
    do {
        tmp[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    for (size_t i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
    return n;
}

void WriteReplayLine(const char* what) {
    char line[160];
    size_t n = 0;
    auto put = [&](const char* s) {
        for (; *s && n < sizeof line - 1; ++s) line[n++] = *s;
    };
    char num[24];
    put("monkey seed ");
    num[Digits(gSeed, num)] = 0;
    put(num);
    put(" frame ");
    num[Digits(static_cast<unsigned long long>(gFrame), num)] = 0;
    put(num);
    put(": ");
    put(what);
    line[n++] = '\n';
    [[maybe_unused]] const ssize_t w = write(STDOUT_FILENO, line, n);
}

extern "C" void OnFatalSignal(int sig) {
    WriteReplayLine(sig == SIGABRT   ? "crash (abort, a failed assert?)"
                    : sig == SIGSEGV ? "crash (segmentation fault)"
                    : sig == SIGFPE  ? "crash (arithmetic fault)"
                    : sig == SIGBUS  ? "crash (bus error)"
                                     : "crash (illegal instruction)");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#if TESSERA_MONKEY_SANITIZERS
extern "C" void OnSanitizerDeath() {
    WriteReplayLine("sanitizer report (above)");
}
#endif

void InstallCrashLines() {
    // The sanitizers report memory faults themselves, with a stack; their death callback adds
    // the replay line. Without them the signal handler does.
#if TESSERA_MONKEY_SANITIZERS
    __sanitizer_set_death_callback(OnSanitizerDeath);
    for (int sig : {SIGABRT, SIGFPE, SIGILL}) std::signal(sig, OnFatalSignal);
#else
    for (int sig : {SIGABRT, SIGSEGV, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, OnFatalSignal);
#endif
}

}  // namespace

int RunMonkey(const Options& o) {
    if (o.positional.size() != 1 || !o.seed || o.frames < 1) {
        std::fputs(kUsageLine, stderr);
        return 2;
    }
    if (!InstallContent()) return 1;
    std::unique_ptr<SqliteStore> store;  // outlives the monkey's engines
    if (!o.storePath.empty()) {
        store = OpenStore(o.storePath);
        if (!store) return 1;
    }
    gSeed = *o.seed;
    InstallCrashLines();
    Monkey monkey(*o.seed, store.get());
    monkey.beforeFrame = [](long frame) { gFrame = static_cast<std::sig_atomic_t>(frame); };
    const MonkeyResult result = monkey.Run(o.frames);
    std::fflush(stdout);
    if (!result.passed) {
        std::printf("%s\n", MonkeyFailure(*o.seed, result).c_str());
        std::printf("%s\n", MonkeySummary(*o.seed, result).c_str());
        return 1;
    }
    std::printf("%s\n", MonkeySummary(*o.seed, result).c_str());
    return 0;
}

}  // namespace tessera
