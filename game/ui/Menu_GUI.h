// The HUD: score, coins, darts, lives and the level's three scroll icons.
#pragma once

#include "contracts/IScrollHud.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

class Menu_GUI : public engine::Behaviour, public IScrollHud {
public:
    static engine::Ref<Menu_GUI> Instance;

    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> bulletText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> liveTxt;
    engine::Ref<engine::Object> scrollGroup;
    engine::Ref<engine::Animator> scroll1Anim;
    engine::Ref<engine::Animator> scroll2Anim;
    engine::Ref<engine::Animator> scroll3Anim;

    /// Marks scroll `ID` (1..3) collected, without its animation when `noAnimation`.
    void ScrollCollectAnim(int ID, bool noAnimation) override;
    /// Shows the scrolls already collected on this level as collected.
    void ScrollRefreshAnim();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    engine::Animator* ScrollAnim(int ID) const;
    engine::Routine RefreshWhenIconsAwake();
};
