// Sound output on SDL's audio device: one-shot WAV clips mixed over 16 voices in the device's
// callback, each clip loaded on its first play and kept. The game plays short cues only, so the
// mixer is a few lines here rather than a music library and the codecs it loads. When no audio
// device opens (no sound card, or a driver that fails) it says so in one line on the terminal,
// once a process, keeps the sound libraries' own complaints off it, and stays silent; the game
// goes on either way.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    // No device at all (offscreen pictures, which nobody listens to): clips are still loaded
    // on their first play, so a broken file is reported as in a window, but nothing is mixed
    // and no audio thread runs, to start or to stop.
    void OpenSilent();
    bool IsOpen() const { return device_ != 0; }

    // Plays `clip` once at volumeScale (0 … 1) over whatever plays; when all voices are busy
    // the oldest sound gives way.
    void PlayOneShot(const SoundResource& clip, float volumeScale) override;

    // Samples of a loaded clip, converted to the device's format: interleaved signed 16-bit.
    using Samples = std::vector<std::int16_t>;

private:
    struct Voice {
        std::shared_ptr<const Samples> clip;  // null: free
        size_t at = 0;                        // next sample
        int volume = 0;                       // 0 … 256
        std::uint64_t started = 0;            // order of starting, the oldest gives way
    };
    static void Mix(void* self, Uint8* stream, int bytes);  // on the audio thread
    std::shared_ptr<const Samples> Clip(const std::string& file);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec deviceFormat_{};
    bool silent_ = false;
    bool subsystem_ = false;
    std::map<std::string, std::shared_ptr<const Samples>> clips_;  // null remembers a failure
    std::vector<Voice> voices_;   // written under the device lock, read by Mix
    std::vector<int> mixBuffer_;  // Mix's own sums, kept so that the audio thread does not
                                  // allocate once the first buffer is mixed
    std::uint64_t plays_ = 0;
};

}  // namespace tessera
