// Sound without a sound device: one line of our own on the terminal, once, and none of the
// sound libraries' own.
#if TESSERA_HAS_WINDOW

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/backends/sdl_gl/SdlAudio.h"

namespace tessera {
namespace {

constexpr int kFellBackToDummy = 0, kARealDevice = 3;

TEST(SdlAudioTest, WithoutASoundDeviceTheGameSaysOnceThatItPlaysSilently) {
    int err[2];
    ASSERT_EQ(pipe(err), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SDL picks its driver as on a player's machine; the test main had chosen the dummy.
        unsetenv("SDL_AUDIODRIVER");
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        close(err[1]);
        int code = kFellBackToDummy;
        for (int start = 0; start < 2; ++start) {  // as two backends opened in one run
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "");
            SdlAudio audio;
            if (!audio.Open()) _exit(2);
            if (std::strcmp(SDL_GetCurrentAudioDriver(), "dummy") != 0) code = kARealDevice;
        }
        _exit(code);
    }
    close(err[1]);
    std::string said;
    std::array<char, 4096> buf{};
    for (ssize_t n; (n = read(err[0], buf.data(), buf.size())) > 0;)
        said.append(buf.data(), static_cast<size_t>(n));
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kARealDevice) GTEST_SKIP() << "this machine has a sound device";
    ASSERT_EQ(WEXITSTATUS(status), kFellBackToDummy) << said;
    EXPECT_EQ(said.rfind("tessera: no sound device (", 0), 0u) << said;
    EXPECT_NE(said.find("plays silently"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line, nothing else:\n" << said;
}

}  // namespace
}  // namespace tessera

#endif
