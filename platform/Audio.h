// Sound output. A clip plays once, overlapping whatever plays already. Backends that cannot
// open an audio device stay silent rather than fail.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace tessera {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void PlayOneShot(const SoundResource& clip, float volumeScale) = 0;
};

// Remembers what was played; used headless and by tests.
class RecordingAudio : public AudioOutput {
public:
    struct Play {
        std::string path;
        float volume;
    };
    void PlayOneShot(const SoundResource& clip, float volumeScale) override {
        plays.push_back({clip.path, volumeScale});
    }
    std::vector<Play> plays;
};

// The audio source of an object.
class AudioSource : public Component {
public:
    float volume = 1;
    void PlayOneShot(const std::shared_ptr<const SoundResource>& clip, float volumeScale = 1);
};

}  // namespace tessera
