#include "platform/backends/sdl_gl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {

namespace {

constexpr int kChannels = 16;

// The sound libraries under SDL's drivers (ALSA above all) print lines of their own on stderr
// when they find no device, on every start. While one of these lives, stderr goes to /dev/null;
// the player gets our one line instead.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// Said on the terminal with or without --log (the player hears nothing and should know why),
// and once a process, however many backends open.
void SayPlayingSilently(const std::string& why) {
    static bool said = false;
    if (said) return;
    said = true;
    std::fprintf(stderr, "tessera: no sound device (%s); the game plays silently\n", why.c_str());
}

// Opens the mixer on the driver SDL picks; empty on success, else why not.
std::string OpenMixer() {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return {};
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why.empty() ? "no reason given" : why;
}

}  // namespace

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    if (open_) return true;
    std::string why = OpenMixer();
    if (!why.empty()) {
        SayPlayingSilently(why);
        // The dummy driver keeps the mixer (and so the loading and timing of clips) working,
        // only silently. A driver the user chose with SDL_AUDIODRIVER is not overridden.
        if (std::getenv("SDL_AUDIODRIVER")) return false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenMixer().empty()) return false;
    }
    subsystem_ = true;
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

Mix_Chunk* SdlAudio::Chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    std::string full = Resources::AssetDirectory() + "/" + file;
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk)
        Log::Error("Audio: cannot load " + full + " (" + Mix_GetError() +
                   "); that clip stays silent");
    chunks_[file] = chunk;
    return chunk;
}

void SdlAudio::PlayOneShot(const SoundResource& clip, float volumeScale) {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(clip.file);
    if (!chunk) return;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        // Every channel busy: a new cue matters more than the tail of the oldest one.
        int oldest = Mix_GroupOldest(-1);
        if (oldest < 0) return;
        Mix_HaltChannel(oldest);
        channel = Mix_PlayChannel(oldest, chunk, 0);
        if (channel < 0) return;
    }
    Mix_Volume(channel, static_cast<int>(std::clamp(volumeScale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace tessera
