// Menu actions confirmed by a dart: one impact effect at a time, the actions after it lands.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class DartButtonManager : public engine::Behaviour {
public:
    /// A subscriber to the end of the running effect.
    struct OnActionButton {
        const void* owner = nullptr;
        std::function<void()> call;
    };

    static engine::Ref<DartButtonManager> Instance;
    /// Raised, and emptied by its subscribers, when the running effect is removed.
    static std::vector<OnActionButton> ActionButton;

    /// The impact effect template (a DartChooseUiFx).
    engine::Ref<engine::Object> dartUiFx;
    /// An effect is running.
    bool isWorking = false;

    /// Starts the effect under the pointer; false while one runs.
    bool SpawnDartFX();
    /// The effect is gone: ready again, and the subscribed actions run.
    void CallButtonAction();

    static void Subscribe(const void* owner, std::function<void()> call);
    static void Unsubscribe(const void* owner);

protected:
    void Start() override;
};
