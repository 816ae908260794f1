/*
 * Simulates playback without a device: voices sit in a vector in start order, and Advance moves
 * their positions and reports the ones that ended. Starts and removals are also written to a
 * history, which outlasts the voices themselves.
 */
#include "platform/audio/HeadlessMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool HeadlessMixer::Start(VoiceId id, const AudioClipPtr& clip, bool loop, const VoiceMix& mix) {
    // Refuses a null clip, the id 0 and an id already in use, since lookups expect one voice per
    // id.
    if (!clip || id == 0 || Find(id)) return false;
    voices_.push_back(Voice{id, clip, loop, mix, 0});
    history_.push_back(Event{EventKind::Started, clip->Name(), mix.gain});
    return true;
}

void HeadlessMixer::Stop(VoiceId id) {
    Remove(id, EventKind::Stopped);
}

void HeadlessMixer::SetMix(VoiceId id, const VoiceMix& mix) {
    if (Voice* v = FindMutable(id)) v->mix = mix;
}

double HeadlessMixer::Position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->position : 0;
}

void HeadlessMixer::Advance(double seconds, std::vector<VoiceId>& ended) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0)) return;
    // Ended voices are collected first because Remove erases from voices_, which would break the
    // loop over it.
    std::vector<VoiceId> done;
    for (Voice& v : voices_) {
        if (v.mix.paused) continue;
        const double length = v.clip->Length();
        v.position += seconds;
        if (v.position < length) continue;
        // A long step may cover several loops: 1.25 s in a 0.5 s clip lands on 0.25. A looping
        // clip of zero length ends instead, as fmod by 0 gives NaN.
        if (v.loop && length > 0) {
            v.position = std::fmod(v.position, length);
        } else {
            v.position = length;
            done.push_back(v.id);
        }
    }
    for (VoiceId id : done) {
        Remove(id, EventKind::Ended);
        ended.push_back(id);
    }
}

void HeadlessMixer::StopAll() {
    while (!voices_.empty()) Remove(voices_.front().id, EventKind::Stopped);
}

const HeadlessMixer::Voice* HeadlessMixer::Find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    // Points into the vector, so it holds only until a voice is started or removed.
    return it == voices_.end() ? nullptr : &*it;
}

HeadlessMixer::Voice* HeadlessMixer::FindMutable(VoiceId id) {
    return const_cast<Voice*>(Find(id));
}

const HeadlessMixer::Voice* HeadlessMixer::FindClip(std::string_view clipName) const {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [clipName](const Voice& v) { return v.clip->Name() == clipName; });
    return it == voices_.end() ? nullptr : &*it;
}

std::vector<std::string> HeadlessMixer::PlayingClipNames() const {
    std::vector<std::string> names;
    for (const Voice& v : voices_) {
        if (!v.mix.paused) names.push_back(v.clip->Name());
    }
    return names;
}

std::size_t HeadlessMixer::CountPlaying(std::string_view clipName) const {
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [clipName](const Voice& v) {
        return !v.mix.paused && v.clip->Name() == clipName;
    }));
}

void HeadlessMixer::Remove(VoiceId id, EventKind kind) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    // The event is recorded before the erase because it copies the name and gain out of the voice.
    history_.push_back(Event{kind, it->clip->Name(), it->mix.gain});
    voices_.erase(it);
}

}  // namespace Engine
