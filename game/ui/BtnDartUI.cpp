// Red digits mean the pouch is full; an empty pouch refills by one dart, never more.
#include "ui/BtnDartUI.h"

#include <algorithm>
#include <string>

#include "contracts/IControllerInput.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "gameflow/GlobalValue.h"

namespace {
// Update reads the dart count each frame, writes the digits and, while no dart is left, counts
// down to the next one. A click goes the other way, through OnBtnPress to the input object's
// RangeAttack, and the new count shows up at a later read.
const engine::Color kFullColor{1, 0, 0, 1};
}

void BtnDartUI::Start() {
    coolDownCounter = timeMakeNewDart;
    if (auto* button = GetComponent<engine::Button>()) button->AddClick(&GetObject(), "OnBtnPress");
}

void BtnDartUI::OnBtnPress() {
    if (auto* input = GetWorld().FindObjectOfType<IControllerInput>()) input->RangeAttack(false);
}

void BtnDartUI::Update() {
    const int darts = GlobalValue::Bullets();
    if (engine::Text* text = dartTxt.Get()) {
        text->text = std::to_string(darts);
        text->color = darts == GlobalValue::getDartLimited() ? kFullColor : engine::Color::White();
    }
    float fill = 1;
    if (darts <= 0) {
        coolDownCounter -= engine::Time::DeltaTime();
        // The share of the wait already done: with 3 seconds to make a dart and 1.2 left, (3 -
        // 1.2) / 3 = 0.6.
        fill = std::clamp((timeMakeNewDart - coolDownCounter) / timeMakeNewDart, 0.f, 1.f);
        if (coolDownCounter <= 0) {
            fill = 1;
            GlobalValue::Bullets(darts + 1);
        }
    } else {
        // Rearmed while darts remain, so a wait starts at full length. This also resets the timer
        // after a refill, on the next frame that sees the new dart.
        coolDownCounter = timeMakeNewDart;
    }
    if (engine::Image* picture = image.Get()) picture->fillAmount = fill;
}

ENGINE_CLASS(BtnDartUI, engine::Behaviour) {
    FIELD(dartTxt);
    FIELD(timeMakeNewDart);
    FIELD(image);
    METHOD(OnBtnPress);
    VALUE(coolDownCounter);
}
