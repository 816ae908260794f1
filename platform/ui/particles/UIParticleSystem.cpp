/*
 * Simulates and draws a particle emitter as a UI graphic. Update feeds frame time to Simulate,
 * which ages and moves the live particles, removes the expired ones and then emits new ones from
 * the bursts and the rate. Emission goes through Emit to Spawn, which draws from the seeded random
 * sequence and enforces the particle cap. Changes mark the vertices dirty, and OnPopulateMesh
 * later turns the particle list into quads. Play resets the emission state but leaves live
 * particles in place.
 */
#include "platform/ui/particles/UIParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/reflection/MathDescriptions.h"

namespace Engine {

ENGINE_REGISTER_TYPE(UIParticleSystem);

namespace {
// A frame longer than this is simulated in steps, so a stall does not teleport particles.
constexpr float kMaxStep = 0.1f;
}  // namespace

UIParticleSystem::~UIParticleSystem() = default;

void UIParticleSystem::DescribeType(TypeBuilder<UIParticleSystem>& t) {
    t.Field("playOnAwake", &UIParticleSystem::playOnAwake)
        .Field("looping", &UIParticleSystem::looping)
        .Field("duration", &UIParticleSystem::duration)
        .Field("emissionRate", &UIParticleSystem::emissionRate)
        .Field("bursts", &UIParticleSystem::bursts)
        .Field("startLifetime", &UIParticleSystem::startLifetime)
        .Field("startSpeed", &UIParticleSystem::startSpeed)
        .Field("direction", &UIParticleSystem::direction)
        .Field("coneAngle", &UIParticleSystem::coneAngle)
        .Field("gravity", &UIParticleSystem::gravity)
        .Field("startSize", &UIParticleSystem::startSize)
        .Field("endSize", &UIParticleSystem::endSize)
        .Field("startColor", &UIParticleSystem::startColor)
        .Field("endColor", &UIParticleSystem::endColor)
        .Field("startRotation", &UIParticleSystem::startRotation)
        .Field("randomRotation", &UIParticleSystem::randomRotation)
        .Field("maxParticles", &UIParticleSystem::maxParticles)
        .Field("useUnscaledTime", &UIParticleSystem::useUnscaledTime)
        .Field("seed", &UIParticleSystem::seed);
}

void UIParticleSystem::OnEnable() {
    Graphic::OnEnable();
    // Auto-play is tied to the first enable; disabling and enabling again neither restarts a
    // stopped emitter nor resets a running cycle.
    if (!awoken_) {
        awoken_ = true;
        if (playOnAwake) Play();
    }
}

void UIParticleSystem::OnAfterCopy(const Component& source) {
    Graphic::OnAfterCopy(source);
    // The sprites are not among the described fields, so they are carried over here. The cast
    // requires the source to be a UIParticleSystem too.
    sprites_ = static_cast<const UIParticleSystem&>(source).sprites_;
}

void UIParticleSystem::Play() {
    random_.SetSeed(seed);
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 fire at once.
    for (const Burst& b : bursts) {
        if (b.time <= 0) Emit(b.count);
    }
}

void UIParticleSystem::Stop() {
    playing_ = false;
}

void UIParticleSystem::Clear() {
    if (particles_.empty()) return;
    particles_.clear();
    SetVerticesDirty();
}

void UIParticleSystem::SetSprites(std::vector<std::shared_ptr<Sprite>> sprites) {
    sprites_ = std::move(sprites);
    SetVerticesDirty();
}

// The whole mesh is drawn with this one texture, so the uvs of the other sprites are only
// meaningful if they lie in the first sprite's texture.
std::shared_ptr<Texture2D> UIParticleSystem::MainTexture() const {
    if (!sprites_.empty() && sprites_.front() && sprites_.front()->Texture())
        return sprites_.front()->Texture();
    return Graphic::MainTexture();
}

void UIParticleSystem::Spawn() {
    // Returning before the random draws means a spawn refused by the cap does not advance the
    // sequence.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    // Value01 minus 0.5 centres the spread: direction 90 with coneAngle 30 gives angles from 75 to
    // 105 degrees.
    const float angle = (direction + (random_.Value01() - 0.5f) * coneAngle) * Mathf::kDeg2Rad;
    p.velocity = Vector2{std::cos(angle), std::sin(angle)} * startSpeed;
    // The floor keeps the lifetime above zero, since OnPopulateMesh divides the age by it.
    p.lifetime = std::max(0.001f, startLifetime);
    p.rotation = startRotation + (random_.Value01() - 0.5f) * randomRotation;
    p.sprite = sprites_.empty() ? 0 : random_.Range(0, static_cast<int>(sprites_.size()));
    particles_.push_back(p);
}

void UIParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
    if (count > 0) SetVerticesDirty();
}

void UIParticleSystem::Simulate(float dt) {
    while (dt > 0) {
        const float step = std::min(dt, kMaxStep);
        dt -= step;
        // Remembered before the removal so that the mesh is also rebuilt in the step where the
        // last particle dies; otherwise its quad would stay on screen.
        const bool hadParticles = !particles_.empty();
        for (Particle& p : particles_) {
            p.age += step;
            // Velocity changes before position: from rest with gravity -50 and a step of 0.1,
            // velocity becomes -5 and the particle moves -0.5.
            p.velocity += gravity * step;
            p.position += p.velocity * step;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
        // Emission follows the ageing loop, so particles born in this step start at age 0 and
        // first move in the next one.
        if (playing_) {
            const float cycle = std::max(0.001f, duration);
            const float before = cycleTime_;
            float after = before + step;
            for (const Burst& b : bursts) {
                // The open lower bound keeps a burst from firing twice when a step ends exactly on
                // its time. Bursts at 0 are left to Play and to the wrap below.
                if (b.time > before && b.time <= std::min(after, cycle)) Emit(b.count);
            }
            emitDebt_ += emissionRate * step;
            // The fraction is carried over: a rate of 10 at 60 frames per second adds about 0.17
            // per frame, so one particle appears roughly every sixth frame.
            const int n = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(n);
            Emit(n);
            if (after >= cycle) {
                if (looping) {
                    // With a cycle of 1, a step from 0.95 to 1.05 wraps to 0.05, and bursts timed
                    // up to 0.05 fire now because the next step looks only beyond that.
                    after = std::fmod(after, cycle);
                    for (const Burst& b : bursts) {
                        if (b.time <= after) Emit(b.count);
                    }
                } else {
                    playing_ = false;
                }
            }
            cycleTime_ = after;
        }
        if (hadParticles || !particles_.empty()) SetVerticesDirty();
    }
}

void UIParticleSystem::Update() {
    if (!IsAlive()) return;
    const Time& time = Time::Current();
    Simulate(static_cast<float>(useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime()));
}

void UIParticleSystem::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Color tint = GetColor();
    for (const Particle& p : particles_) {
        const float t = Mathf::Clamp01(p.age / p.lifetime);
        const float size = Mathf::LerpUnclamped(startSize, endSize, t);
        if (size <= 0) continue;
        const Color c = (startColor + (endColor - startColor) * t) * tint;
        const Color32 c32 = Color32::From(c);
        Vector4 uv{0, 0, 1, 1};
        if (!sprites_.empty() && sprites_[static_cast<std::size_t>(p.sprite)]) {
            uv = sprites_[static_cast<std::size_t>(p.sprite)]->OuterUV();
        }
        const float h = size * 0.5f;
        const float rad = p.rotation * Mathf::kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
        auto corner = [&](float x, float y) {
            return Vector3{p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs, 0};
        };
        // Indices are relative to the vertices already added, as skipped particles leave no gap.
        // Corners run bottom-left, top-left, top-right, bottom-right, and the two triangles share
        // the diagonal.
        const int base = vh.CurrentVertCount();
        vh.AddVert(corner(-h, -h), c32, {uv.x, uv.y});
        vh.AddVert(corner(-h, h), c32, {uv.x, uv.w});
        vh.AddVert(corner(h, h), c32, {uv.z, uv.w});
        vh.AddVert(corner(h, -h), c32, {uv.z, uv.y});
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
    }
}

}  // namespace Engine
