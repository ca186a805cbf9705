// Interface scenes drawn headless by the software renderer at 640 x 360 (half the reference size).
#pragma once

#include "engine/render/RenderScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

class UiRenderScene : public render_test::RenderScene {
protected:
    static constexpr int kScreenWidth = 640, kScreenHeight = 360;
    static constexpr Uint32 kBackground = 0x1A1A1AFF;  // the camera's clear colour

    UiRenderScene() {
        engine::Device::SetResolution(kScreenWidth, kScreenHeight, false);
        Frame();  // the offscreen target takes the new size
        canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
    }

    /// An image at a rectangle of the 1280 x 720 reference screen (top-left, y down).
    engine::Image* AddImage(const std::string& name, float x, float y, float w, float h, engine::Color color,
                            engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, &(parent ? parent : canvasObject)->GetTransform());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetAnchors({0, 1}, {0, 1}, {0, 1});
        rect->anchoredPosition = {x, -y};
        rect->sizeDelta = {w, h};
        auto* image = o->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }

    /// The colour of a pixel of the last frame at a point of the reference screen.
    Uint32 At(float x, float y) { return render_test::PixelAt(Shot(), static_cast<int>(x / 2), static_cast<int>(y / 2)); }

    engine::Object* canvasObject = nullptr;
};

}  // namespace ui_test
