// Places a pooled floating text under the menus at the screen point of its world position.
#include "ui/FloatingTextManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPoints.h"
#include "ui/FloatingText.h"
#include "ui/MenuManager.h"

engine::Ref<FloatingTextManager> FloatingTextManager::Instance;

void FloatingTextManager::Awake() { Instance = this; }

void FloatingTextManager::ShowText(const FloatingTextParameter& para, engine::Vec2 ownerPosition) {
    const engine::Object* templ = FloatingText.Get();
    if (!templ) {
        engine::Log::Error("Need place FloatingText to GameManage object", &GetObject());
        return;
    }
    engine::Object* shown = GetWorld().Pool().Take(*templ, false);
    if (!shown) {
        engine::Log::Warning("The FloatingText template " + templ->Name() + " is not preloaded in the object pool",
                             &GetObject());
        return;
    }
    // An instance still showing an earlier text starts its life over.
    shown->SetActive(false);
    const engine::Vec2 worldPoint = ownerPosition + para.localTextOffset;
    engine::Transform& transform = shown->GetTransform();
    if (MenuManager* menu = MenuManager::Instance.Get()) transform.SetParent(&menu->GetTransform(), false);
    // First child: drawn behind the other panels.
    transform.SetAsFirstSibling();
    if (auto* rect = shown->GetComponent<engine::RectTransform>())
        if (auto screen = engine::WorldToScreenPoint({worldPoint.x, worldPoint.y, 0})) rect->SetScreenPosition(*screen);
    if (auto* text = shown->GetComponent<::FloatingText>()) text->SetText(para.message, para.textColor, worldPoint);
    shown->SetActive(true);
}

ENGINE_CLASS(FloatingTextManager, engine::Behaviour) {
    FIELD(FloatingText);
}
