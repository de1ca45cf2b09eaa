/*
 * Plays clips on an OpenAL device, or mixes them into a scratch buffer in step with the frame
 * clock. The two open functions build a Device, make its context current and hand it to the
 * constructor; later AL calls act on that context. Each voice has its own source, while buffers
 * are shared by clip id and filled on first use. Playback calls on a voice without a source or
 * clip do nothing. Regular calls to update render the samples due on a loopback device, or pause a
 * device that has gone quiet.
 */
#include "media/internal/OpenAlAudio.h"

#include "core/Log.h"
#include "media/internal/FrameClock.h"
#include "media/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

namespace platform::media {

// Owns the device and its context, and may be half filled when opening fails, so the destructor
// tests each part. The order matters: the context must not be current when it is destroyed, and it
// has to be gone before its device is closed.
struct OpenAlAudio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALCcontext* previous = nullptr; // current before this one (a media system made earlier)
    std::string name;
    // ALC_SOFT_pause_device, when the library has it: a device that mixes nothing but silence
    // is paused (its mixing thread wakes up every few milliseconds otherwise).
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;
    bool paused = false;
    ~Device() {
        if (context && alcGetCurrentContext() == context) alcMakeContextCurrent(previous);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenAlAudio> OpenAlAudio::open(const std::string& deviceName, std::string& whyNot) {
    auto dev = std::make_unique<Device>();
    dev->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!dev->device) {
        whyNot = deviceName.empty() ? "the default audio device could not be opened"
                                    : "the audio device '" + deviceName + "' could not be opened";
        return nullptr;
    }
    // Read before the new context becomes current; afterwards this would return our own, and the
    // destructor could not put the earlier one back.
    dev->previous = alcGetCurrentContext();
    dev->context = alcCreateContext(dev->device, nullptr);
    if (!dev->context || !alcMakeContextCurrent(dev->context)) {
        whyNot = "no audio context could be created on the device";
        return nullptr;
    }
    const ALCchar* n = alcGetString(dev->device, ALC_DEVICE_SPECIFIER);
    dev->name = n ? n : "OpenAL";
    if (alcIsExtensionPresent(dev->device, "ALC_SOFT_pause_device")) {
        dev->pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(dev->device, "alcDevicePauseSOFT"));
        dev->resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(dev->device, "alcDeviceResumeSOFT"));
        // The two are usable only as a pair. With pause cleared, pauseWhenQuiet returns at once,
        // paused stays false and wake does not reach the resume pointer.
        if (!dev->pause || !dev->resume) dev->pause = nullptr;
    }
    return std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(dev)));
}

namespace {
constexpr ALCint FRAME_CLOCK_RATE = 44100;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
} // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::openFrameClocked(std::string& whyNot) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        whyNot = "this OpenAL has no loopback device";
        return nullptr;
    }
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    auto dev = std::make_unique<Device>();
    dev->device = openLoopback && renderSamples ? openLoopback(nullptr) : nullptr;
    if (!dev->device) {
        whyNot = "the loopback audio device could not be opened";
        return nullptr;
    }
    dev->previous = alcGetCurrentContext();
    // A loopback context has to be told its output format. Stereo shorts match the two 16-bit
    // values per sample frame in _scratch, and the rate is the one update counts with.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, FRAME_CLOCK_RATE, 0};
    dev->context = alcCreateContext(dev->device, attributes);
    if (!dev->context || !alcMakeContextCurrent(dev->context)) {
        whyNot = "no audio context could be created on the loopback device";
        return nullptr;
    }
    dev->name = "loopback, frame clock";
    auto audio = std::unique_ptr<OpenAlAudio>(new OpenAlAudio(std::move(dev)));
    audio->_frameClocked = true;
    return audio;
}

void OpenAlAudio::update() {
    if (!_frameClocked) {
        pauseWhenQuiet();
        return;
    }
    const std::int64_t now = frameNow();
    if (!_clockStarted) {
        _clockStarted = true;
        _startTicks = now;
    }
    // Counted from the first update rather than the last one, so the division's rounding does not
    // add up. Half a second gives 22050 frames; with none rendered yet, the loop makes five slices
    // of 4096 and one of 1570.
    const std::int64_t due = (now - _startTicks) * FRAME_CLOCK_RATE / TicksPerSecond;
    // In slices, so that a long pause of the clock never needs a large buffer.
    constexpr std::int64_t SLICE = 4096;
    while (_rendered < due) {
        const std::int64_t n = std::min(SLICE, due - _rendered);
        _scratch.resize(static_cast<std::size_t>(n) * 2);
        renderSamples(_device->device, _scratch.data(), static_cast<ALCsizei>(n));
        _rendered += n;
    }
}

// A voice without a source keeps the AL_STOPPED default, and a paused one counts as quiet too. The
// first quiet update only notes the time, so the pause comes at a later update, at least a second
// of frame time on.
void OpenAlAudio::pauseWhenQuiet() {
    if (!_device->pause || _device->paused) return;
    const std::int64_t now = frameNow();
    for (auto& [id, v] : _voices) {
        ALint s = AL_STOPPED;
        if (v.source) alGetSourcei(v.source, AL_SOURCE_STATE, &s);
        if (s == AL_PLAYING) {
            _quietSince.reset();
            return;
        }
    }
    if (!_quietSince) _quietSince = now;
    if (now - *_quietSince < QuietBeforePause) return;
    _device->pause(_device->device);
    _device->paused = true;
}

bool OpenAlAudio::asleep() const { return _device->paused; }

// Clearing the time gives the new sound a fresh second; with the old time kept, a clip that ended
// before the next update could let the device pause right away.
void OpenAlAudio::wake() {
    _quietSince.reset();
    if (!_device->paused) return;
    _device->resume(_device->device);
    _device->paused = false;
}

OpenAlAudio::OpenAlAudio(std::unique_ptr<Device> device) : _device(std::move(device)) {}

// Sources go first because OpenAL does not delete a buffer still attached to one. The context
// still exists here, as _device is destroyed only after this body.
OpenAlAudio::~OpenAlAudio() {
    for (auto& [id, v] : _voices) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [clip, buffer] : _buffers) alDeleteBuffers(1, &buffer);
}

std::string OpenAlAudio::name() const { return "OpenAL (" + _device->name + ")"; }

OpenAlAudio::Voice* OpenAlAudio::find(VoiceId voice) {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

VoiceId OpenAlAudio::createVoice() {
    ALuint source = 0;
    // Clears an error left by an earlier call, so that the check below sees only alGenSources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        // Out of device sources: the voice exists but stays silent.
        Console::logWarning("No more audio sources are available; a sound stays silent.");
        source = 0;
    }
    VoiceId id = _next++;
    _voices[id] = Voice{source};
    return id;
}

void OpenAlAudio::destroyVoice(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    if (v->source) {
        alSourceStop(v->source);
        alDeleteSources(1, &v->source);
    }
    _voices.erase(voice);
}

// Returns the clip's buffer, uploading the samples the first time. 0 means the device refused
// them; that is not stored, so the next setClip with this clip tries again.
unsigned OpenAlAudio::bufferFor(const AudioClip& clip) {
    auto it = _buffers.find(clip.id());
    if (it != _buffers.end()) return it->second;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    const auto& s = clip.samples();
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                 ALsizei(s.size() * sizeof(std::int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Console::logWarning("The audio device refused the clip '" + clip.name() + "'; it stays silent.");
        return 0;
    }
    _buffers[clip.id()] = buffer;
    return buffer;
}

void OpenAlAudio::setClip(VoiceId voice, const AudioClip* clip) {
    Voice* v = find(voice);
    if (!v || !v->source) return;
    // OpenAL accepts a new buffer only on a source that is neither playing nor paused. The voice
    // is emptied before the new clip is tried, so a missing or refused clip leaves clipId 0, which
    // play and setOffset ignore.
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    v->pending.reset();
    v->clipId = 0;
    v->length = 0;
    if (!clip || !clip->loaded()) return;
    ALuint buffer = bufferFor(*clip);
    if (!buffer) return;
    alSourcei(v->source, AL_BUFFER, ALint(buffer));
    v->clipId = clip->id();
    v->length = clip->length();
    v->frequency = clip->frequency();
}

void OpenAlAudio::releaseClip(std::uint64_t clipId) {
    auto it = _buffers.find(clipId);
    if (it == _buffers.end()) return;
    // A buffer still attached to a source cannot be deleted.
    for (auto& [id, v] : _voices)
        if (v.clipId == clipId && v.source) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            v.clipId = 0;
            v.length = 0;
            v.pending.reset();
        }
    alDeleteBuffers(1, &it->second);
    _buffers.erase(it);
}

void OpenAlAudio::setGain(VoiceId voice, float gain) {
    if (Voice* v = find(voice); v && v->source) alSourcef(v->source, AL_GAIN, gain);
}

void OpenAlAudio::setLoop(VoiceId voice, bool loop) {
    if (Voice* v = find(voice); v && v->source) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

VoiceState OpenAlAudio::state(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || !v->source) return VoiceState::Stopped;
    ALint s = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &s);
    if (s == AL_PLAYING) return VoiceState::Playing;
    if (s == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

void OpenAlAudio::play(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || !v->source || !v->clipId) return;
    wake();
    // Taken before alSourcePlay changes it. A paused source resumes, a playing one starts again
    // from the beginning, and only a stopped one takes a pending offset.
    VoiceState before = state(voice);
    if (before == VoiceState::Paused) {
        alSourcePlay(v->source); // resumes where it was paused
        return;
    }
    alSourcePlay(v->source);
    // Adding 0.5 before the cast rounds to the nearest frame: 1.5 s at 44100 Hz is frame 66150.
    // setOffset has already kept the value inside this clip, and setClip clears it when the clip
    // changes.
    if (before == VoiceState::Stopped && v->pending)
        alSourcei(v->source, AL_SAMPLE_OFFSET, ALint(*v->pending * v->frequency + 0.5));
    v->pending.reset();
}

void OpenAlAudio::pause(VoiceId voice) {
    if (Voice* v = find(voice); v && v->source && state(voice) == VoiceState::Playing) alSourcePause(v->source);
}

void OpenAlAudio::stop(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || !v->source) return;
    alSourceStop(v->source);
    // Back to the initial state so that the offset reads 0, as after a natural end.
    alSourceRewind(v->source);
    v->pending.reset();
}

double OpenAlAudio::offset(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || !v->source) return 0;
    VoiceState s = state(voice);
    if (s == VoiceState::Stopped) return v->pending.value_or(0.0);
    ALint frame = 0; // sample frames: exact where a float of seconds would round
    alGetSourcei(v->source, AL_SAMPLE_OFFSET, &frame);
    return double(frame) / v->frequency;
}

// A stopped voice keeps the offset for the next play; a playing or paused one moves at once. In a
// 2 s clip at 44100 Hz, a request for 5 s ends at frame 88199. The inner max keeps the upper bound
// at 0 or above for an empty clip, as std::clamp requires.
void OpenAlAudio::setOffset(VoiceId voice, double seconds) {
    Voice* v = find(voice);
    if (!v || !v->source || !v->clipId) return;
    // The last sample frame is the furthest OpenAL accepts.
    seconds = std::clamp(seconds, 0.0, std::max(0.0, v->length - 1.0 / v->frequency));
    if (state(voice) == VoiceState::Stopped) {
        v->pending = seconds;
        return;
    }
    alSourcei(v->source, AL_SAMPLE_OFFSET, ALint(seconds * v->frequency + 0.5));
}

} // namespace platform::media
