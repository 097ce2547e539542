// Sounds: the play-scene cues. Each is a short score of voices (bell FM, plucks, brass FM,
// filtered noise) mixed into a buffer, given a touch of room reverb, then cleaned up the same
// way: DC removed, faded in and out so neither end clicks, brought to one loudness.
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assetgen {

namespace {

constexpr double kTwoPi = 2.0 * M_PI;

using Buffer = std::vector<float>;

Buffer Silence(double seconds) {
    return Buffer(static_cast<size_t>(seconds * kSampleRate), 0.0f);
}

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Percussive envelope: linear attack, exponential decay with time constant `decay`.
double Perc(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// FM bell: inharmonic modulator ratio, modulation index decaying faster than the tone,
// so the strike is bright and the tail pure.
void Bell(Buffer& out, double start, double hz, double amp, double decay, double ratio = 3.5,
          double index = 2.2) {
    const size_t s0 = static_cast<size_t>(start * kSampleRate);
    const size_t n = std::min(out.size() - std::min(out.size(), s0),
                              static_cast<size_t>(decay * 7 * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const double env = Perc(t, 0.003, decay);
        const double mod =
            index * std::exp(-t / (decay * 0.35)) * std::sin(kTwoPi * hz * ratio * t);
        out[s0 + i] += static_cast<float>(amp * env * std::sin(kTwoPi * hz * t + mod));
    }
}

// Soft pluck: a few harmonics with higher ones dying first (a marimba-like bar).
void Pluck(Buffer& out, double start, double hz, double amp, double decay) {
    const size_t s0 = static_cast<size_t>(start * kSampleRate);
    const size_t n = std::min(out.size() - std::min(out.size(), s0),
                              static_cast<size_t>(decay * 7 * kSampleRate));
    static constexpr double kPartials[][2] = {{1.0, 1.0}, {3.93, 0.35}, {9.2, 0.12}};
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        double v = 0;
        int k = 0;
        for (const auto& p : kPartials) {
            v += p[1] * Perc(t, 0.002, decay / (1 + 2.5 * k)) * std::sin(kTwoPi * hz * p[0] * t);
            ++k;
        }
        out[s0 + i] += static_cast<float>(amp * v);
    }
}

// Brass-like FM: 1:1 ratio with the index following the envelope, so loud means bright.
void Brass(Buffer& out, double start, double hz, double amp, double length) {
    const size_t s0 = static_cast<size_t>(start * kSampleRate);
    const size_t n = std::min(out.size() - std::min(out.size(), s0),
                              static_cast<size_t>((length + 0.25) * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        double env = std::min(1.0, t / 0.03);
        if (t > length) env *= std::exp(-(t - length) / 0.07);
        env *= 0.85 + 0.15 * std::exp(-t / 0.12);
        const double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
        const double phase = kTwoPi * hz * vib * t;
        const double mod = (0.6 + 2.2 * env) * std::sin(phase);
        out[s0 + i] += static_cast<float>(amp * env * std::sin(phase + mod));
    }
}

// Rounded tone with a few odd harmonics (soft square), pitch gliding from hz0 to hz1.
void Hum(Buffer& out, double start, double hz0, double hz1, double amp, double length,
         double brightness) {
    const size_t s0 = static_cast<size_t>(start * kSampleRate);
    const size_t n = std::min(out.size() - std::min(out.size(), s0),
                              static_cast<size_t>((length + 0.12) * kSampleRate));
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        const double u = std::min(1.0, t / length);
        const double hz = hz0 + (hz1 - hz0) * (u * u * (3 - 2 * u));
        phase += kTwoPi * hz / kSampleRate;
        double env = std::min(1.0, t / 0.015);
        if (t > length) env *= std::exp(-(t - length) / 0.035);
        double v = 0;
        for (int k = 1; k <= 7; k += 2)
            v += std::pow(brightness, (k - 1) / 2.0) / k * std::sin(k * phase);
        out[s0 + i] += static_cast<float>(amp * env * v);
    }
}

// Noise through a resonant band-pass whose centre follows `centreHz(t)`.
template <typename F>
void NoiseSweep(Buffer& out, double start, double length, double amp, F centreHz,
                std::uint32_t seed) {
    const size_t s0 = static_cast<size_t>(start * kSampleRate);
    const size_t n =
        std::min(out.size() - std::min(out.size(), s0), static_cast<size_t>(length * kSampleRate));
    double low = 0, band = 0;
    std::uint32_t x = seed * 747796405u + 2891336453u;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const double white = (x / 4294967296.0) * 2 - 1;
        const double f = 2 * std::sin(M_PI * std::min(centreHz(t), 8000.0) / kSampleRate);
        const double q = 0.35;  // damping: lower rings more
        low += f * band;
        const double high = white - low - q * band;
        band += f * high;
        const double env = std::sin(M_PI * std::min(1.0, t / length));
        out[s0 + i] += static_cast<float>(amp * env * env * band);
    }
}

// A tiny wooden knock: a pitched sine dropping fast plus a few milliseconds of noise.
void Knock(Buffer& out, double start, double hz, double amp, std::uint32_t seed) {
    const size_t s0 = static_cast<size_t>(start * kSampleRate);
    const size_t n =
        std::min(out.size() - std::min(out.size(), s0), static_cast<size_t>(0.06 * kSampleRate));
    std::uint32_t x = seed * 2654435761u + 1u;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        phase += kTwoPi * hz * (1 + 0.6 * std::exp(-t / 0.004)) / kSampleRate;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const double noise = ((x / 4294967296.0) * 2 - 1) * std::exp(-t / 0.0025);
        const double env = Perc(t, 0.0008, 0.012);
        out[s0 + i] += static_cast<float>(amp * (env * std::sin(phase) + 0.35 * noise));
    }
}

// Small Schroeder room: four combs in parallel, two all-passes in series, mixed in lightly.
void Reverb(Buffer& b, double mix, double roomSize) {
    static constexpr int kComb[] = {1116, 1188, 1277, 1356};
    static constexpr int kAll[] = {556, 441};
    Buffer wet(b.size(), 0.0f);
    for (const int len : kComb) {
        std::vector<float> line(static_cast<size_t>(len), 0.0f);
        size_t p = 0;
        float damp = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            const float y = line[p];
            damp = y * 0.7f + damp * 0.3f;
            line[p] = b[i] + damp * static_cast<float>(roomSize);
            wet[i] += y * 0.25f;
            p = (p + 1) % line.size();
        }
    }
    for (const int len : kAll) {
        std::vector<float> line(static_cast<size_t>(len), 0.0f);
        size_t p = 0;
        for (float& v : wet) {
            const float y = line[p];
            line[p] = v + y * 0.5f;
            v = y - v * 0.5f;
            p = (p + 1) % line.size();
        }
    }
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] + mix * wet[i]);
}

// The common finish: no DC, no click at either end, a common loudness.
Buffer Finish(Buffer b, double fadeInSeconds = 0.004, double fadeOutSeconds = 0.05) {
    double mean = 0;
    for (const float v : b) mean += v;
    mean /= std::max<size_t>(1, b.size());
    for (float& v : b) v = static_cast<float>(v - mean);
    const size_t in = std::min(b.size(), static_cast<size_t>(fadeInSeconds * kSampleRate));
    const size_t out = std::min(b.size(), static_cast<size_t>(fadeOutSeconds * kSampleRate));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(double(i) / in);
    for (size_t i = 0; i < out; ++i) {
        const double g = 0.5 - 0.5 * std::cos(M_PI * double(i) / out);
        b[b.size() - 1 - i] *= static_cast<float>(g);
    }
    // Equal loudness rather than equal peaks: a dense hum normalised to the bells' peak would
    // sound twice as loud as they do. The loudest tenth of a second sets the level, the peak
    // only caps it.
    float peak = 0;
    for (const float v : b) peak = std::max(peak, std::fabs(v));
    const size_t window = std::min(b.size(), static_cast<size_t>(0.1 * kSampleRate));
    double energy = 0, loudest = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        energy += double(b[i]) * b[i];
        if (i >= window) energy -= double(b[i - window]) * b[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, energy / double(window));
    }
    const double rms = std::sqrt(std::max(loudest, 0.0));
    if (peak > 0 && rms > 0) {
        const double gain = std::min(double(kPeakTarget) / peak, double(kLoudnessTarget) / rms);
        for (float& v : b) v = static_cast<float>(v * gain);
    }
    return b;
}

// ---- The cues ---------------------------------------------------------------------------------

// Level start: a rising pentatonic run of bells over a soft fifth.
Buffer Start() {
    Buffer b = Silence(1.3);
    const int run[] = {67, 69, 72, 74, 79};
    for (int i = 0; i < 5; ++i) Bell(b, 0.02 + i * 0.085, NoteHz(run[i]), 0.32, 0.28 + 0.06 * i);
    Pluck(b, 0.02, NoteHz(55), 0.35, 0.5);
    Pluck(b, 0.02, NoteHz(62), 0.25, 0.5);
    Bell(b, 0.45, NoteHz(86), 0.12, 0.5, 2.0, 1.0);
    Reverb(b, 0.3, 0.78);
    return Finish(std::move(b), 0.004, 0.25);
}

// A pair cleared: a tile knock and two bright bells a fifth apart.
Buffer Paired() {
    Buffer b = Silence(0.55);
    Knock(b, 0.0, 900, 0.5, 3);
    Bell(b, 0.01, NoteHz(88), 0.35, 0.16, 3.0, 1.6);
    Bell(b, 0.05, NoteHz(95), 0.28, 0.18, 3.0, 1.4);
    Reverb(b, 0.2, 0.7);
    return Finish(std::move(b), 0.002, 0.12);
}

// Level cleared: a short brass fanfare (G C E, then a held C major chord with a bell sparkle).
Buffer Final() {
    Buffer b = Silence(1.9);
    Brass(b, 0.00, NoteHz(67), 0.30, 0.12);
    Brass(b, 0.15, NoteHz(72), 0.30, 0.12);
    Brass(b, 0.30, NoteHz(76), 0.30, 0.12);
    for (const int n : {72, 76, 79, 84}) Brass(b, 0.46, NoteHz(n), 0.20, 0.95);
    Brass(b, 0.46, NoteHz(48), 0.18, 0.95);
    for (int i = 0; i < 4; ++i)
        Bell(b, 0.5 + i * 0.09, NoteHz(91 + (i % 2) * 5), 0.08, 0.3, 2.0, 1.2);
    Reverb(b, 0.35, 0.8);
    return Finish(std::move(b), 0.004, 0.3);
}

// Hint: a gentle shimmer, an airy noise breath under twinkling high bells.
Buffer Hint() {
    Buffer b = Silence(0.8);
    NoiseSweep(
        b, 0.0, 0.5, 0.12, [](double t) { return 3000 + 5000 * t; }, 11);
    const int tw[] = {84, 88, 91, 96, 91, 96};
    for (int i = 0; i < 6; ++i)
        Bell(b, 0.02 + i * 0.06, NoteHz(tw[i]), 0.22 - 0.02 * i, 0.12, 2.0, 0.9);
    Reverb(b, 0.35, 0.75);
    return Finish(std::move(b), 0.004, 0.2);
}

// Reshuffle: a whoosh and a clatter of tiles.
Buffer Reshuffle() {
    Buffer b = Silence(0.9);
    NoiseSweep(
        b, 0.0, 0.75, 0.5, [](double t) { return 400 + 2600 * std::sin(M_PI * t / 0.75); }, 5);
    const double at[] = {0.10, 0.16, 0.21, 0.29, 0.33, 0.41, 0.47, 0.52, 0.60};
    for (int k = 0; k < 9; ++k)
        Knock(b, at[k], 700 + 180 * (k % 4), 0.35, static_cast<std::uint32_t>(20 + k));
    Reverb(b, 0.15, 0.6);
    return Finish(std::move(b), 0.01, 0.15);
}

// Click: one dry wooden tap.
Buffer Clicked() {
    Buffer b = Silence(0.12);
    Knock(b, 0.002, 1400, 0.8, 7);
    return Finish(std::move(b), 0.001, 0.05);
}

// Error: two dull, falling soft-square tones.
Buffer Error() {
    Buffer b = Silence(0.45);
    Hum(b, 0.0, NoteHz(57), NoteHz(57), 0.4, 0.12, 0.5);
    Hum(b, 0.15, NoteHz(53), NoteHz(52), 0.4, 0.2, 0.5);
    return Finish(std::move(b), 0.004, 0.06);
}

// Uh-oh: a sliding falling minor third, round like a voice.
Buffer OhOh() {
    Buffer b = Silence(0.7);
    Hum(b, 0.0, NoteHz(66), NoteHz(64), 0.4, 0.16, 0.35);
    Hum(b, 0.24, NoteHz(62), NoteHz(59), 0.4, 0.28, 0.35);
    Reverb(b, 0.15, 0.6);
    return Finish(std::move(b), 0.004, 0.12);
}

// Good: a bright rising arpeggio of bells with a plucked bass.
Buffer Good() {
    Buffer b = Silence(0.9);
    const int arp[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) Bell(b, i * 0.055, NoteHz(arp[i]), 0.3, 0.18 + 0.05 * i, 3.0, 1.5);
    Pluck(b, 0.0, NoteHz(60), 0.3, 0.3);
    Reverb(b, 0.25, 0.72);
    return Finish(std::move(b), 0.003, 0.2);
}

void PutLe(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::vector<SoundAsset> SoundAssets() {
    return {{"Sounds/start", Start}, {"Sounds/paired", Paired},       {"Sounds/final", Final},
            {"Sounds/hint", Hint},   {"Sounds/reshuffle", Reshuffle}, {"Sounds/clicked", Clicked},
            {"Sounds/error", Error}, {"Sounds/ohoh", OhOh},           {"Sounds/good", Good}};
}

bool WriteWav(const std::vector<float>& samples, const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s; check the output folder\n", path.c_str());
        return false;
    }
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    PutLe(f, 36 + dataBytes, 4);
    f.write("WAVEfmt ", 8);
    PutLe(f, 16, 4);  // fmt chunk size
    PutLe(f, 1, 2);   // PCM
    PutLe(f, 1, 2);   // mono
    PutLe(f, kSampleRate, 4);
    PutLe(f, kSampleRate * 2, 4);  // byte rate
    PutLe(f, 2, 2);                // block align
    PutLe(f, 16, 2);               // bits per sample
    f.write("data", 4);
    PutLe(f, dataBytes, 4);
    for (const float v : samples) {
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        PutLe(f, static_cast<std::uint32_t>(static_cast<std::int16_t>(s)) & 0xffffu, 2);
    }
    if (!f) {
        std::fprintf(stderr, "assetgen: short write to %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
