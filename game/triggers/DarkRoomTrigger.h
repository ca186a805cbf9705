// A dark room: its overlay (a sprite or a tile layer) clears or fills while the hero is inside.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vector.h"
#include "engine/data/TileLayer.h"
#include "engine/physics/Contacts2D.h"
#include "engine/render/SpriteRenderer.h"

class DarkRoomTrigger : public engine::Behaviour, public engine::ITriggerHandler {
public:
    /// ToTransparent: dark until the hero comes in; ToFill: clear until then.
    enum class Type { ToTransparent = 0, ToFill = 1 };

    Type type = Type::ToTransparent;
    /// Draws the overlay on the sorting layer "Top", above the hero.
    bool overPlayer = false;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::TileLayer> tileMap;
    /// The colour being faded to.
    engine::Color oriColor = engine::Color::White();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

protected:
    void Start() override;

private:
    bool IsHero(const engine::Collider2D& other) const;
    void FadeTo(float alpha);
};
