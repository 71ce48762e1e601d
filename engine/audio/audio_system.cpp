/*
 * Ties the audio sources, the mixer and the output device together. Play tells the device what is
 * starting and hands the clip to the mixer under the source's instance id; EndFrame sends the
 * registered sources' volumes to the mixer and then passes the frame time to the device. The
 * global volume and mute sit in file-level variables behind AudioListener, so they outlast an
 * AudioSystem and reach the mixer at the next Play or EndFrame.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace vantorel {

namespace {
float g_volume = 1.0f;
bool g_muted = false;
}  // namespace

float AudioListener::volume() {
    return g_volume;
}
void AudioListener::SetVolume(float v) {
    g_volume = std::clamp(v, 0.0f, 1.0f);
}
bool AudioListener::muted() {
    return g_muted;
}
void AudioListener::SetMuted(bool m) {
    g_muted = m;
}

AudioSystem::AudioSystem() : mixer_(std::make_unique<AudioMixer>()) {
    // sdlAudio_ is kept apart from device_ because the subsystem may start and the device still
    // fail to open; the destructor must stop it in that case too.
    if (!Application::isHeadless() && (sdlAudio_ = SdlAudioDevice::StartSubsystem()))
        device_ = SdlAudioDevice::Open(*mixer_);
    // From here on device_ is set, which the other methods rely on without checking.
    if (!device_) device_ = std::make_unique<NullAudioDevice>(*mixer_);
    mixer_->SetMaster(g_volume, g_muted);
}

AudioSystem::~AudioSystem() {
    // Clearing the flag lets a source that outlives this system be added to another one, and turns
    // a late Remove into a no-op.
    for (AudioSource* s : sources_) s->registered_ = false;
    device_.reset();  // the device's thread stops before the mixer goes
    if (sdlAudio_) SdlAudioDevice::StopSubsystem();
    StopRecording();
}

bool AudioSystem::RecordTo(const std::string& path) {
    StopRecording();
    auto recorder = std::make_shared<AudioRecorder>();
    if (!recorder->Open(path, mixer_->outputRate())) return false;
    recorder_ = recorder;
    mixer_->SetRecorder(recorder);
    return true;
}

bool AudioSystem::StopRecording() {
    if (!recorder_) return true;
    // Detached before closing: SetRecorder waits for the mixer's lock, so a Mix under way finishes
    // its Append first.
    mixer_->SetRecorder(nullptr);
    const bool ok = recorder_->Close();
    recorder_.reset();
    return ok;
}

AudioSystem* AudioSystem::Find() {
    Engine* e = Engine::instance();
    return e ? e->GetSystem<AudioSystem>() : nullptr;
}

AudioSystem& AudioSystem::Get() {
    // Needs an existing Engine; Find is the one to use when there may be none.
    return Engine::instance()->GetOrAddSystem<AudioSystem>();
}

NullAudioDevice* AudioSystem::nullDevice() {
    return device_->isNull() ? static_cast<NullAudioDevice*>(device_.get()) : nullptr;
}

void AudioSystem::UseNullDevice() {
    if (device_->isNull()) return;
    device_.reset();
    // Sounds started on the old device are dropped, not carried over to the null one.
    mixer_->StopAll();
    device_ = std::make_unique<NullAudioDevice>(*mixer_);
}

void AudioSystem::Play(const AudioSource& source, std::shared_ptr<const AudioClip> clip, float volume,
                       bool loop, bool oneShot) {
    // Applied here as well as in EndFrame, so that a master change made earlier in the frame holds
    // for this sound from its start.
    mixer_->SetMaster(g_volume, g_muted);
    PlayRecord r;
    r.clip = clip->name();
    r.source = source.gameObject()->name;
    r.volume = std::clamp(volume, 0.0f, 1.0f);
    r.loop = loop;
    r.oneShot = oneShot;
    // Covers the global switch and a global volume of zero; a source's own mute is not looked at
    // here.
    r.muted = g_muted || g_volume <= 0.0f;
    r.time = Engine::instance() ? Engine::instance()->time().time : 0.0;
    device_->OnPlay(r);
    // Comes last because it moves the clip away, and its name is read above.
    mixer_->Play(std::move(clip), source.instanceId(), volume, loop, oneShot);
}

void AudioSystem::Add(AudioSource* s) {
    if (s->registered_) return;
    s->registered_ = true;
    sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    if (!s->registered_) return;
    s->registered_ = false;
    std::erase(sources_, s);
}

void AudioSystem::EndFrame() {
    mixer_->SetMaster(g_volume, g_muted);
    volumes_.clear();
    // A muted source is sent as volume zero, so its voices keep advancing and return at the right
    // place when unmuted.
    for (AudioSource* s : sources_) volumes_.emplace_back(s->instanceId(), s->mute ? 0.0f : s->volume);
    mixer_->SetSourceVolumes(volumes_);
    Engine* e = Engine::instance();
    device_->OnFrame(e ? e->time().unscaledDeltaTime : 0.0);
}

}  // namespace vantorel
