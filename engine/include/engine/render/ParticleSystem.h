// Simple particle systems: emitted over time and in bursts, moved and faded in game time.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/Vector.h"
#include "engine/data/Asset.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A number of particles emitted at a time after the system starts playing.
struct ParticleBurst {
    float time = 0;
    int count = 10;
};

/// Emits particles from its object's position; they live in world space. Plays when enabled
/// (if `playOnEnable`); simulated in game time, so they freeze while the game is paused.
class ParticleSystem : public Renderer {
public:
    bool playOnEnable = true;
    /// Emission switch: off stops new particles, the living ones finish their lives.
    bool emitting = true;
    float rateOverTime = 10;  ///< Particles per second while emitting.
    std::vector<ParticleBurst> bursts;
    float lifetime = 1;       ///< Seconds.
    float startSpeed = 1;     ///< World units per second.
    Vec2 direction{0, 1};     ///< Middle of the emission cone.
    float spreadAngle = 30;   ///< Width of the cone in degrees.
    float gravity = 0;        ///< World units per second squared, downwards.
    Color startColor = Color::White();
    Color endColor = Color::White();
    float startSize = 0.1f;   ///< World units.
    float endSize = 0.1f;
    int maxParticles = 1000;
    unsigned seed = 1;
    /// Picture of one particle; a white square when none.
    Asset<Sprite> sprite;

    /// Starts (again): clears the time, re-arms the bursts, switches emission on.
    void Play();
    /// Switches emission off; living particles finish their lives.
    void Stop();
    /// Removes every living particle.
    void Clear();
    /// Emits `count` particles now.
    void Emit(int count);
    /// Living particles.
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

protected:
    void OnEnable() override;
    void Update() override;
    void Draw(detail::DrawList& list) const override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age;
    };
    double playTime_ = 0;       // seconds of emission since Play
    long long emittedByRate_ = 0;
    std::vector<Particle> particles_;
    std::minstd_rand random_;
};

}  // namespace engine
