// Sound output on SDL2_mixer: one-shot clips mixed over 16 channels, WAV files loaded on first
// play and kept. When no audio device opens (no sound card, or a driver that fails) it says so
// in one line on the terminal, once a process, keeps the sound libraries' own complaints off
// it, and stays silent; the game goes on either way.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>

#include "platform/Audio.h"

namespace tessera {

class SdlAudio : public AudioOutput {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device, or the silent dummy one when there is none (unless SDL_AUDIODRIVER
    // names a driver). False when neither opens; every play is then dropped.
    bool Open();
    bool IsOpen() const { return open_; }

    // Plays `clip` once at volumeScale (0 … 1) over whatever plays; when all channels are busy
    // the oldest sound gives way.
    void PlayOneShot(const SoundResource& clip, float volumeScale) override;

private:
    Mix_Chunk* Chunk(const std::string& file);

    bool open_ = false;
    bool subsystem_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr remembers a failed load
};

}  // namespace tessera
