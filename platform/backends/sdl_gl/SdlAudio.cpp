#include "platform/backends/sdl_gl/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {

namespace {

constexpr int kVoices = 16;
constexpr int kFrequency = 44100, kOutputChannels = 2, kBufferFrames = 1024;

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

// Opens a device on the driver SDL picks, playing; empty on success, else why not.
std::string OpenDevice(SDL_AudioCallback mix, void* self, SDL_AudioDeviceID& device,
                       SDL_AudioSpec& taken) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_S16SYS;
    want.channels = kOutputChannels;
    want.samples = kBufferFrames;
    want.callback = mix;
    want.userdata = self;
    // SDL converts to whatever the device takes, so every clip is converted once, to this.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &taken, 0);
    if (device != 0) {
        SDL_PauseAudioDevice(device, 0);
        return {};
    }
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why.empty() ? "no reason given" : why;
}

}  // namespace

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Open() {
    if (device_) return true;
    std::string why = OpenDevice(&SdlAudio::Mix, this, device_, deviceFormat_);
    if (!why.empty()) {
        SayPlayingSilently(why);
        // The dummy driver keeps the device (and so the loading and timing of clips) working,
        // only silently. A driver the user chose with SDL_AUDIODRIVER is not overridden.
        if (std::getenv("SDL_AUDIODRIVER")) return false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenDevice(&SdlAudio::Mix, this, device_, deviceFormat_).empty()) return false;
    }
    subsystem_ = true;
    silent_ = false;
    return true;
}

void SdlAudio::OpenSilent() {
    if (!device_) silent_ = true;
}

std::shared_ptr<const SdlAudio::Samples> SdlAudio::Clip(const std::string& file) {
    auto it = clips_.find(file);
    if (it != clips_.end()) return it->second;
    std::shared_ptr<const Samples>& clip = clips_[file];
    const std::string full = Resources::AssetDirectory() + "/" + file;
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(full.c_str(), &wav, &data, &length)) {
        Log::Error("Audio: cannot load " + full + " (" + SDL_GetError() +
                   "); that clip stays silent");
        return clip;
    }
    // Silent output has no device format; the clip is only checked.
    const SDL_AudioSpec& to = silent_ ? wav : deviceFormat_;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, to.channels,
                          to.freq) < 0) {
        Log::Error("Audio: cannot convert " + full + " (" + SDL_GetError() +
                   "); that clip stays silent");
        SDL_FreeWAV(data);
        return clip;
    }
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Audio: cannot convert " + full + " (" + SDL_GetError() +
                   "); that clip stays silent");
        return clip;
    }
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    auto samples = std::make_shared<Samples>(static_cast<size_t>(bytes) / sizeof(std::int16_t));
    std::memcpy(samples->data(), buffer.data(), samples->size() * sizeof(std::int16_t));
    clip = std::move(samples);
    return clip;
}

void SdlAudio::PlayOneShot(const SoundResource& clip, float volumeScale) {
    if (!device_ && !silent_) return;
    std::shared_ptr<const Samples> samples = Clip(clip.file);
    if (!device_ || !samples || samples->empty()) return;
    const int volume = static_cast<int>(std::clamp(volumeScale, 0.0f, 1.0f) * 256.0f + 0.5f);
    SDL_LockAudioDevice(device_);
    if (voices_.empty()) voices_.resize(kVoices);
    // A free voice, else the oldest: a new cue matters more than the tail of the oldest one.
    auto voice =
        std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
            if (!a.clip != !b.clip) return !a.clip;
            return a.started < b.started;
        });
    *voice = Voice{std::move(samples), 0, volume, ++plays_};
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Mix(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const size_t count = static_cast<size_t>(bytes) / sizeof(std::int16_t);
    std::vector<int>& sum = audio.mixBuffer_;
    sum.assign(count, 0);
    for (Voice& v : audio.voices_) {
        if (!v.clip) continue;
        const Samples& s = *v.clip;
        const size_t n = std::min(count, s.size() - v.at);
        for (size_t i = 0; i < n; ++i) sum[i] += s[v.at + i] * v.volume;
        v.at += n;
        // The clip's last samples go with it: the voice is free from the next buffer on.
        if (v.at >= s.size()) v.clip.reset();
    }
    constexpr int kLow = std::numeric_limits<std::int16_t>::min();
    constexpr int kHigh = std::numeric_limits<std::int16_t>::max();
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sum[i] / 256, kLow, kHigh));
}

}  // namespace tessera
