// The hero's touch opens the panel, then the flag's area switches itself off.
#include "triggers/TutorialFlag.h"

#include "contracts/IPlayer.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "triggers/Tutorial.h"

// Picks a picture by the input device used last and passes it to the panel when the hero walks in.
// An empty asset path counts as no picture, so a pad or touch screen without its own gets
// tutorialSprite, the keyboard's picture. The result refers to a member of this flag and must not
// outlive it.
const engine::Asset<engine::Sprite>& TutorialFlag::SpriteForDevice() const {
    switch (engine::Input::LastDevice()) {
        case engine::InputDevice::Pad: return padSprite.path.empty() ? tutorialSprite : padSprite;
        case engine::InputDevice::Touch: return touchSprite.path.empty() ? tutorialSprite : touchSprite;
        case engine::InputDevice::Keyboard: break;
    }
    return tutorialSprite;
}

void TutorialFlag::OnTriggerEnter2D(engine::Collider2D& other) {
    // Anything but the hero leaves here, before the area is switched off, so the flag stays armed.
    if (!other.GetObject().GetComponent<IPlayer>()) return;
    if (Tutorial* panel = Tutorial::Instance.Get())
        panel->Open(SpriteForDevice());
    else
        engine::Log::Error(GetObject().Name() + ": a TutorialFlag needs a Tutorial panel in the scene", &GetObject());
    // Reached after the error too, so a missing panel is not logged again at the next touch.
    if (auto* area = GetComponent<engine::BoxCollider2D>()) area->SetEnabled(false);
}

ENGINE_CLASS(TutorialFlag, engine::Behaviour) {
    FIELD(tutorialSprite);
    FIELD(padSprite);
    FIELD(touchSprite);
}
