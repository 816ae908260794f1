#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Engine {

// A particle effect drawn inside the UI: a graphic whose mesh is one quad per live particle,
// so it sorts, clips and fades with the tree like any image. Units are the graphic's local
// (canvas) units; particles move in its local space.
//
// Each frame while alive (Update, scaled time unless useUnscaledTime): the emitter spawns
// `emissionRate` particles per second while playing and the bursts whose time (seconds since
// Play, within the cycle of `duration`) was passed; each particle starts at the origin with
// `startSpeed` along `direction` (degrees, 0 = right, 90 = up) turned by up to +-coneAngle / 2,
// lives `startLifetime` seconds, falls with `gravity`, and goes from startColor/startSize to
// endColor/endSize over its life. With `looping`, cycles repeat; without, emission ends after
// `duration`. Random draws come from `seed`, so a replay with the same seed is the same.
class UIParticleSystem : public Graphic {
    ENGINE_TYPE(UIParticleSystem, Graphic)

public:
    struct Burst {
        ENGINE_STRUCT(Burst)
        float time = 0;
        int count = 10;
        static void DescribeType(TypeBuilder<Burst>& t) {
            t.Field("time", &Burst::time).Field("count", &Burst::count);
        }
    };
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float rotation = 0;
        int sprite = 0;
    };

    UIParticleSystem() = default;
    ~UIParticleSystem() override;
    static void DescribeType(TypeBuilder<UIParticleSystem>& t);

    // Starts (or restarts the cycle of) emission; the random sequence restarts from `seed`.
    void Play();
    // Ends emission; live particles play out.
    void Stop();
    // Removes every live particle (emission state unchanged).
    void Clear();
    bool IsPlaying() const { return playing_; }
    // Playing or with particles left.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    std::size_t ParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Spawns `count` particles now.
    void Emit(int count);
    // Advances by `dt` seconds (Update does this with the frame time); a long `dt` is simulated
    // in steps of at most 0.1 s.
    void Simulate(float dt);

    // The pictures particles pick from at random (one texture: the first sprite's). None: white squares.
    void SetSprites(std::vector<std::shared_ptr<Sprite>> sprites);
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return sprites_; }
    std::shared_ptr<Texture2D> MainTexture() const override;

    bool playOnAwake = true;
    bool looping = true;
    float duration = 1;
    float emissionRate = 10;
    std::vector<Burst> bursts;
    float startLifetime = 1;
    float startSpeed = 100;
    float direction = 90;
    float coneAngle = 30;
    Vector2 gravity{};
    float startSize = 20;
    float endSize = 20;
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startRotation = 0;
    float randomRotation = 0;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    std::uint32_t seed = 1;

protected:
    void OnEnable() override;
    void Update() override;
    void OnPopulateMesh(VertexHelper& vh) override;
    void OnAfterCopy(const Component& source) override;

private:
    void Spawn();

    std::vector<Particle> particles_;
    std::vector<std::shared_ptr<Sprite>> sprites_;
    Random random_{1};
    bool playing_ = false;
    bool awoken_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace Engine
