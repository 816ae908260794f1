#pragma once

#include <memory>

namespace Engine {

class AssetDatabase;

// While alive, the clip and controller keys authored in components (an audio source's
// "clip", an animation's "clips", an animator's "controller") resolve through `database`:
// AudioClip, AnimationClip and AnimatorController resolvers are installed, and the previous
// ones are put back when it goes. A key resolves to the same shared object as long as
// anyone keeps it; the asset's hold is given back at once (the pointer keeps the data).
class MediaResolvers {
public:
    explicit MediaResolvers(AssetDatabase& database);
    ~MediaResolvers();
    MediaResolvers(const MediaResolvers&) = delete;
    MediaResolvers& operator=(const MediaResolvers&) = delete;

private:
    struct Previous;
    std::unique_ptr<Previous> previous_;
};

}  // namespace Engine
