// The arena banners: the warning while a wave is announced, the cleared banner when it is won.
#pragma once

#include "contracts/IWaveBanners.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class GroupEnemySystemUI : public IWaveBanners {
public:
    /// The one in the scene.
    static engine::Ref<GroupEnemySystemUI> Instance;

    engine::Ref<engine::Object> warning;
    engine::Ref<engine::Object> clean;

    void ShowWarning(bool show) override;
    /// Shows the cleared banner; two seconds later both banners are hidden.
    void ShowClean();

protected:
    void Awake() override;

private:
    engine::Routine DisableCo();
};
