// Particle simulation in game time and drawing as one batch of quads.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "DrawList.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {
namespace {
// Simulates particles held in world space and records a quad for each one. Update ages and moves
// the existing particles, drops the expired ones and then emits new ones by rate and by burst, all
// through Emit, which applies the cap. Play restarts the emission clock but keeps live particles;
// Stop ends emission while the rest live out their time.
Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
}  // namespace

ENGINE_RECORD(ParticleBurst) {
    FIELD(time);
    FIELD(count);
}

ENGINE_CLASS(ParticleSystem, engine::Renderer) {
    FIELD(playOnEnable);
    FIELD(emitting);
    FIELD(rateOverTime);
    FIELD(bursts);
    FIELD(lifetime);
    FIELD(startSpeed);
    FIELD(direction);
    FIELD(spreadAngle);
    FIELD(gravity);
    FIELD(startColor);
    FIELD(endColor);
    FIELD(startSize);
    FIELD(endSize);
    FIELD(maxParticles);
    FIELD(seed);
    FIELD(sprite);
    METHOD(Play);
    METHOD(Stop);
    METHOD(Clear);
    METHOD(Emit);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // Reseeding here makes each enabling repeat the same random spread.
    random_.seed(seed);
    if (playOnEnable) Play();
}

void ParticleSystem::Play() {
    playTime_ = 0;
    emittedByRate_ = 0;
    emitting = true;
}

void ParticleSystem::Stop() { emitting = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    const Vec2 origin = GetTransform().Position().XY();
    const float base = std::atan2(direction.y, direction.x);
    std::uniform_real_distribution<float> spread(-0.5f, 0.5f);
    // Particles over the cap are dropped, not postponed; a zero or negative count emits nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // The spread is centred on the direction: a spreadAngle of 90 gives up to 45 degrees to
        // either side.
        const float angle = base + spread(random_) * spreadAngle * 3.14159265f / 180.0f;
        particles_.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * startSpeed, 0});
    }
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (!emitting) return;
    const double before = playTime_ == 0 ? -1.0 : playTime_;  // the first frame fires bursts at time 0
    playTime_ += dt;
    // Counting from the start avoids drift from adding fractions frame by frame.
    const auto due = static_cast<long long>(std::floor(playTime_ * rateOverTime + 1e-6));
    // At 10 per second, a play time of 0.25 makes 2 due; if 1 was emitted before, 1 more follows.
    // Lowering the rate can make the difference negative, which Emit ignores.
    Emit(static_cast<int>(due - emittedByRate_));
    emittedByRate_ = due;
    // Each frame covers the times after the previous play time up to the new one, so a burst on a
    // boundary fires in one frame only.
    for (const ParticleBurst& b : bursts)
        if (b.time > before + 1e-6 && b.time <= playTime_ + 1e-6) Emit(b.count);
}

void ParticleSystem::Draw(detail::DrawList& list) const {
    const Sprite* s = sprite.path.empty() ? nullptr : sprite.Get();
    static const std::shared_ptr<Sprite> square = Art::WhiteSquare();
    if (!s) s = square.get();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / lifetime, 0.0f, 1.0f);
        const float half = (startSize + (endSize - startSize) * t) * 0.5f;
        Mat34 at;
        at.t = {p.position.x, p.position.y, 0};
        detail::DrawSpriteRect(list, *s, material, at, {-half, -half}, {half, half}, {}, {1, 1}, Lerp(startColor, endColor, t));
    }
}

}  // namespace engine
