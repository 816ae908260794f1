#pragma once

// Forward declarations of the audio module.

#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;
class AudioMixer;
class HeadlessMixer;
class SdlMixer;
class AudioSystem;
struct AudioSystemOptions;
enum class AudioBackend;
class AudioSource;
// One playing sound in a mixer; 0 is none. Never reused within a run.
using VoiceId = std::uint64_t;

}  // namespace Engine
