// Fades as routines: a linear walk from the starting colour or alpha to the target, in game time.
#include "engine/ui/Fade.h"

#include <algorithm>

#include "engine/Handle.h"
#include "engine/Time.h"
#include "engine/data/TileLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The faded value of each kind of target, as a colour.
template <class T>
Color Read(const T& target) {
    return target.color;
}
// Run changes a target only through Write, so a new kind of target needs either a color member or
// its own Read and Write pair.
template <class T>
void Write(T& target, Color c) {
    target.color = c;
}
template <>
Color Read(const CanvasGroup& group) {
    // A group has no colour of its own, so white fills the channels that Write below ignores.
    return {1, 1, 1, group.alpha};
}
template <>
void Write(CanvasGroup& group, Color c) {
    group.alpha = c.a;
}

// The target is held as a Ref and looked up again after each wait, so a fade whose target is gone
// ends quietly. The starting colour is read once, before the loop.
template <class T>
Routine Run(Ref<T> target, Color to, float duration, bool alphaOnly) {
    const T* start = target.Get();
    if (!start) co_return;
    const Color from = Read(*start);
    float elapsed = 0;
    while (true) {
        T* t = target.Get();
        if (!t) co_return;
        // A zero or negative duration gives 1 at once, so the target value is written without
        // waiting a frame. The cap stops a long last frame from overshooting. With duration 2 and
        // elapsed 0.5, k is 0.25 and an alpha going from 1 to 0 stands at 0.75.
        const float k = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
        Color c = from + (to - from) * k;
        if (alphaOnly) {
            // The colour channels are taken afresh each frame, so a tint set by other code during
            // an alpha fade survives, and the filler colour passed in by FadeAlpha is never
            // written.
            const Color now = Read(*t);
            c = {now.r, now.g, now.b, c.a};
        }
        Write(*t, c);
        if (k >= 1) co_return;
        // Time is added only after the wait, so the first pass of a timed fade writes the starting
        // value.
        co_await NextFrame();
        elapsed += Time::DeltaTime();
    }
}

}  // namespace

Routine FadeTo(SpriteRenderer& target, Color to, float duration) { return Run(Ref<SpriteRenderer>(&target), to, duration, false); }
Routine FadeTo(TileLayer& target, Color to, float duration) { return Run(Ref<TileLayer>(&target), to, duration, false); }
Routine FadeTo(Graphic& target, Color to, float duration) { return Run(Ref<Graphic>(&target), to, duration, false); }

Routine FadeAlpha(SpriteRenderer& target, float alpha, float duration) {
    return Run(Ref<SpriteRenderer>(&target), {0, 0, 0, alpha}, duration, true);
}
Routine FadeAlpha(TileLayer& target, float alpha, float duration) {
    return Run(Ref<TileLayer>(&target), {0, 0, 0, alpha}, duration, true);
}
Routine FadeAlpha(Graphic& target, float alpha, float duration) {
    return Run(Ref<Graphic>(&target), {0, 0, 0, alpha}, duration, true);
}
Routine FadeAlpha(CanvasGroup& target, float alpha, float duration) {
    return Run(Ref<CanvasGroup>(&target), {1, 1, 1, alpha}, duration, true);
}

}  // namespace engine
