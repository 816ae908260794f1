#pragma once

#include "platform/assets/Asset.h"
#include "platform/audio/AudioClip.h"
#include "platform/io/Bytes.h"

namespace Engine {

// A sound file of the content folder (catalogue type "AudioClip": WAV, OGG, MP3, FLAC): the
// file's bytes and the clip decoded from them when it loaded. The clip is shared: whoever
// keeps the pointer keeps the sound, also after the asset unloads.
class AudioClipAsset : public Asset {
    ENGINE_TYPE(AudioClipAsset, Asset)

public:
    AudioClipAsset() = default;
    AudioClipAsset(Engine::Bytes bytes, AudioClipPtr clip)
        : bytes_(std::move(bytes)), clip_(std::move(clip)) {}

    ByteSpan Bytes() const { return bytes_; }
    const AudioClipPtr& Clip() const { return clip_; }

private:
    Engine::Bytes bytes_;
    AudioClipPtr clip_;
};

}  // namespace Engine
