// Fades the canvas's black screen in and out through its canvas group.
#include "ui/BlackScreenUI.h"

#include "engine/Object.h"
#include "engine/ui/Fade.h"

engine::Ref<BlackScreenUI> BlackScreenUI::instance;

void BlackScreenUI::Start() {
    instance = this;
    ScreenFader = this;
    canvas = GetComponent<engine::CanvasGroup>();
    image = GetComponent<engine::Image>();
    if (engine::CanvasGroup* group = canvas.Get()) group->alpha = 0;
}

void BlackScreenUI::Show(float timer) { Show(timer, engine::Color::Black()); }

void BlackScreenUI::Show(float timer, engine::Color color) {
    if (engine::Image* screen = image.Get()) screen->color = color;
    FadeFrom(0, 1, timer);
}

void BlackScreenUI::Hide(float timer) { FadeFrom(1, 0, timer); }

void BlackScreenUI::FadeFrom(float from, float to, float timer) {
    engine::CanvasGroup* group = canvas.Get();
    if (!group) return;
    // The newest fade wins; two at once would fight over the alpha.
    StopAllRoutines();
    group->alpha = from;
    StartRoutine(engine::FadeAlpha(*group, to, timer));
}

ENGINE_CLASS(BlackScreenUI, engine::Behaviour) {
    FIELD(canvas);
    FIELD(image);
    builder.Method("Show", static_cast<void (BlackScreenUI::*)(float)>(&BlackScreenUI::Show));
    METHOD(Hide);
}
