// Fades of the overlay: half a second from wherever the colour is, the newest fade winning.
#include "triggers/DarkRoomTrigger.h"

#include "engine/Object.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Fade.h"

namespace {
// Fades an overlay, a sprite or a tile layer, as the hero enters and leaves. Start looks up both
// and gives them the resting alpha; the trigger handlers then pick the goal by type and pass it to
// FadeTo. ToFill rests clear and turns opaque while the hero is inside, and ToTransparent does the
// reverse.
constexpr float kFadeTime = 0.5f;
constexpr int kOverlayOrder = -10;
}  // namespace

void DarkRoomTrigger::Start() {
    sprite = GetComponent<engine::SpriteRenderer>();
    tileMap = GetComponent<engine::TileLayer>();
    oriColor = engine::Color::White();
    oriColor.a = type == Type::ToTransparent ? 1 : 0;
    if (engine::SpriteRenderer* s = sprite.Get()) {
        s->color = oriColor;
        if (overPlayer) s->sortingLayer = "Top";
        s->sortingOrder = kOverlayOrder;
    }
    if (engine::TileLayer* t = tileMap.Get()) t->color = oriColor;
}

bool DarkRoomTrigger::IsHero(const engine::Collider2D& other) const {
    const int layer = other.GetObject().Layer();
    const engine::LayerTable& names = GetWorld().Layers();
    return layer == names.NameToLayer("Player") || layer == names.NameToLayer("IgnoreAll");
}

void DarkRoomTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsHero(other)) FadeTo(type == Type::ToFill ? 1 : 0);
}

void DarkRoomTrigger::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsHero(other)) FadeTo(type == Type::ToFill ? 0 : 1);
}

void DarkRoomTrigger::FadeTo(float alpha) {
    // A quick exit can come before the entry fade is over, and two routines would then write the
    // same colour.
    StopAllRoutines();
    oriColor = engine::Color::White();
    oriColor.a = alpha;
    // If the object has both, only the sprite fades.
    if (engine::SpriteRenderer* s = sprite.Get())
        StartRoutine(engine::FadeTo(*s, oriColor, kFadeTime));
    else if (engine::TileLayer* t = tileMap.Get())
        StartRoutine(engine::FadeTo(*t, oriColor, kFadeTime));
}

ENGINE_ENUM(DarkRoomTrigger::Type, ToTransparent, ToFill);

ENGINE_CLASS(DarkRoomTrigger, engine::Behaviour) {
    FIELD(type);
    FIELD(overPlayer);
    VALUE(oriColor);
    VALUE(alpha, [](const DarkRoomTrigger& d) {
        // During a fade the alpha on show differs from oriColor, which already holds the goal, so
        // the renderer is asked first.
        if (const engine::SpriteRenderer* s = d.sprite.Get()) return s->color.a;
        if (const engine::TileLayer* t = d.tileMap.Get()) return t->color.a;
        return d.oriColor.a;
    });
}
