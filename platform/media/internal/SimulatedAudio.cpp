/*
 * Models playback without sound, by arithmetic on the frame clock. A playing voice stands at base
 * plus the frame time since `since`; in the other states base alone is the position. Nothing moves
 * between calls, so methods that depend on the current state run advance first to settle a loop or
 * an end that has passed meanwhile.
 */
#include "media/internal/SimulatedAudio.h"

#include "media/internal/FrameClock.h"
#include "media/AudioClip.h"

namespace platform::media {

VoiceId SimulatedAudio::createVoice() {
    VoiceId id = _next++;
    _voices[id] = Voice{};
    return id;
}

void SimulatedAudio::destroyVoice(VoiceId voice) { _voices.erase(voice); }

SimulatedAudio::Voice* SimulatedAudio::find(VoiceId voice) {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

void SimulatedAudio::advance(Voice& v) {
    if (v.state != VoiceState::Playing) return;
    Ticks now = frameNow();
    Ticks pos = v.base + (now - v.since);
    // With length 300, base 0 and 750 ticks gone, the voice has wrapped twice and goes on from
    // 150. The length test also keeps the modulo from dividing by zero.
    if (v.loop && v.length > 0 && pos >= v.length) {
        v.base = pos % v.length;
        v.since = now;
    } else if (!v.loop && pos > v.length) {
        // Reaching the end exactly still reads as playing, so a seek to the end reports
        // the end position until the next frame; past it the voice has stopped.
        v.state = VoiceState::Stopped;
        v.base = 0;
    }
}

void SimulatedAudio::setClip(VoiceId voice, const AudioClip* clip) {
    Voice* v = find(voice);
    if (!v) return;
    v->state = VoiceState::Stopped;
    v->base = 0;
    v->clipId = (clip && clip->loaded()) ? clip->id() : 0;
    v->length = v->clipId ? secondsToTicks(clip->length()) : 0;
}

void SimulatedAudio::releaseClip(std::uint64_t clipId) {
    for (auto& [id, v] : _voices)
        if (v.clipId == clipId) {
            v.state = VoiceState::Stopped;
            v.base = 0;
            v.clipId = 0;
            v.length = 0;
        }
}

void SimulatedAudio::setGain(VoiceId voice, float gain) {
    if (Voice* v = find(voice)) v->gain = gain;
}

void SimulatedAudio::setLoop(VoiceId voice, bool loop) {
    if (Voice* v = find(voice)) {
        // Settles the time so far under the old setting. Otherwise a loop that has run for 750
        // ticks of a 300 tick clip would stop at once when looping is turned off, instead of
        // playing out its current round.
        advance(*v);
        v->loop = loop;
    }
}

void SimulatedAudio::play(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || !v->clipId) return;
    advance(*v);
    // Only a voice still playing starts over; a paused or stopped one goes on from base, where
    // setOffset may have put it.
    if (v->state == VoiceState::Playing) v->base = 0;
    v->state = VoiceState::Playing;
    v->since = frameNow();
}

void SimulatedAudio::pause(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    advance(*v);
    if (v->state != VoiceState::Playing) return;
    v->base += frameNow() - v->since;
    v->state = VoiceState::Paused;
}

void SimulatedAudio::stop(VoiceId voice) {
    if (Voice* v = find(voice)) {
        v->state = VoiceState::Stopped;
        v->base = 0;
    }
}

VoiceState SimulatedAudio::state(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return VoiceState::Stopped;
    advance(*v);
    return v->state;
}

double SimulatedAudio::offset(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return 0;
    advance(*v);
    Ticks pos = v->state == VoiceState::Playing ? v->base + (frameNow() - v->since) : v->base;
    return ticksToSeconds(pos);
}

void SimulatedAudio::setOffset(VoiceId voice, double seconds) {
    Voice* v = find(voice);
    if (!v) return;
    // A voice that has run past its end is stopped first, so the seek sets where its next play
    // begins and does not revive it.
    advance(*v);
    v->base = secondsToTicks(seconds);
    v->since = frameNow();
}

void SimulatedAudio::update() {
    for (auto& [id, v] : _voices) advance(v);
}

} // namespace platform::media
