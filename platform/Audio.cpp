/*
 * Plays a clip through the backend's audio output, scaled by the source's own volume.
 */
#include "platform/Audio.h"

#include "platform/Engine.h"

namespace tessera {

void AudioSource::PlayOneShot(const std::shared_ptr<const SoundResource>& clip, float volumeScale) {
    if (!clip) return;
    gameObject().engine().backend().Audio().PlayOneShot(*clip, volume * volumeScale);
}

}  // namespace tessera
