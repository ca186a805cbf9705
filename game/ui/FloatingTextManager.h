// Shows floating texts over world points, from a pooled template, behind the other panels.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector.h"
#include "contracts/FloatingTextParameter.h"
#include "contracts/IFloatingTextManager.h"

class FloatingTextManager : public engine::Behaviour, public IFloatingTextManager {
public:
    static engine::Ref<FloatingTextManager> Instance;

    /// The floating-text template, preloaded in the object pool.
    engine::Ref<engine::Object> FloatingText;

    /// Shows `para` at `ownerPosition` + its offset.
    void ShowText(const FloatingTextParameter& para, engine::Vec2 ownerPosition) override;

protected:
    void Awake() override;
};
