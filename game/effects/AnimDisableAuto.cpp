// Put the animator before this component on the object, so its clips are known when this one
// is first enabled.
#include "effects/AnimDisableAuto.h"

#include "effects/AnimationHelper.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"

void AnimDisableAuto::Awake() {
    // Taken before OnEnable overwrites the scale with a random one.
    oriSize = GetTransform().LocalScale();
    if (!anim) anim = GetComponent<engine::Animator>();
}

void AnimDisableAuto::OnEnable() {
    // A countdown left from an earlier activation would switch the reused effect off too soon.
    CancelInvoke("Disable");
    // An unknown clip or an animator that is not ready gives a length of 0, so the effect gets no
    // playing time.
    Invoke("Disable", AnimationHelper::getAnimationLength(anim.Get(), clipName));
    // Width and height are drawn separately, so the proportions vary too.
    GetTransform().SetLocalScale({engine::Random::Range(minScale.x, maxScale.x), engine::Random::Range(minScale.y, maxScale.y), oriSize.z});
    if (engine::SpriteRenderer* r = SpriteRandom.Get(); r && !RandomSprite.empty())
        r->sprite = RandomSprite[engine::Random::Range(0, static_cast<int>(RandomSprite.size()))];
}

void AnimDisableAuto::Disable() { GetObject().SetActive(false); }

ENGINE_CLASS(AnimDisableAuto, engine::Behaviour) {
    FIELD(anim);
    FIELD(clipName);
    FIELD(minScale);
    FIELD(maxScale);
    FIELD(RandomSprite);
    FIELD(SpriteRandom);
    FIELD(oriSize);
    METHOD(Disable);
}
