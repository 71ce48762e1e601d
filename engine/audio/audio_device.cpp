/*
 * Drives the mixer from one of two clocks: SDL's audio thread, which pulls blocks through
 * Callback, or the game's frames, which push time through OnFrame when there is no device. For
 * SDL, StartSubsystem comes before Open, and the mixer must outlive the opened device.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace vantorel {

namespace {
int g_bufferFrames = 512;  // about 10 ms: a throw sounds with its animation
}  // namespace

void SdlAudioDevice::SetBufferFrames(int frames) {
    g_bufferFrames = frames;
}

void NullAudioDevice::OnFrame(double seconds) {
    if (!mixer_.isRecording()) {
        mixer_.Advance(seconds);
        return;
    }
    owed_ += seconds * mixer_.outputRate();
    const int frames = static_cast<int>(owed_);
    if (frames <= 0) return;
    // Carries the fraction over: at 48000 Hz a frame of 1/144 s owes 333.33, so 333 are mixed and
    // 0.33 waits.
    owed_ -= frames;
    block_.resize(static_cast<size_t>(frames) * 2);
    mixer_.Mix(block_.data(), frames);
}

bool SdlAudioDevice::StartSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    Log::Warning("No sound: the audio system did not start ({})", SDL_GetError());
    return false;
}

void SdlAudioDevice::StopSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(AudioMixer& mixer) {
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    d->mixer_ = &mixer;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(g_bufferFrames);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = d.get();
    // Only the rate may differ from the request; Callback relies on stereo floats.
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (d->device_ == 0) {
        Log::Warning("No sound: no audio device could be opened ({})", SDL_GetError());
        return nullptr;
    }
    // Devices open paused, so the mixer knows the real rate before the first callback.
    mixer.SetOutputRate(have.freq);
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioDevice::Callback(void* user, unsigned char* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    // A stereo float frame takes 8 bytes: 4096 bytes are 512 frames.
    self->mixer_->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

}  // namespace vantorel
