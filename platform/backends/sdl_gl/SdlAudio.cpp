#include "platform/backends/sdl_gl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {

namespace {
constexpr int kChannels = 16;
}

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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio: no audio driver (") + SDL_GetError() +
                   "); playing silently");
        return false;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Error(std::string("Audio: cannot open a sound device (") + Mix_GetError() +
                   "); playing silently. SDL_AUDIODRIVER chooses another driver");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        // Without a sound card SDL picks ALSA, which fails. The dummy driver keeps the mixer
        // (and so the loading and timing of clips) working, only silently.
        if (std::getenv("SDL_AUDIODRIVER")) return false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystem_ = true;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem_ = false;
            return false;
        }
    }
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
