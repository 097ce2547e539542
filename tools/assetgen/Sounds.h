// Sounds: the nine play-scene cues, synthesised (additive and FM voices, envelopes, a small
// room reverb) and written as 44.1 kHz 16-bit mono WAV.
#pragma once

#include <string>
#include <vector>

#include "Catalog.h"

namespace assetgen {

constexpr int kSampleRate = 44100;
constexpr float kPeakTarget = 0.8f;       // no clip peaks above this; stays below 0.9
constexpr float kLoudnessTarget = 0.24f;  // RMS of every clip's loudest tenth of a second

std::vector<SoundAsset> SoundAssets();

// Writes 16-bit PCM mono at kSampleRate, creating parent folders. False on an I/O failure.
[[nodiscard]] bool WriteWav(const std::vector<float>& samples, const std::string& path);

}  // namespace assetgen
