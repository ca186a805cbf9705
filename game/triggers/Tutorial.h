// The tutorial panel: a picture over the paused game until its close control is used.
#pragma once

#include "audio/SoundManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class Tutorial : public engine::Behaviour {
public:
    /// The newest tutorial panel.
    static engine::Ref<Tutorial> Instance;

    engine::Ref<engine::Image> ImageTut;
    engine::Ref<engine::Object> Panel;
    SoundManager::Clip sound;

    /// Stops the hero's run, shows `image` on the panel and pauses the game.
    void Open(engine::Asset<engine::Sprite> image);
    /// Hides the panel and lets the game run again, unless the pause panel is up.
    void Close();
    /// True while the panel is shown.
    bool IsOpen() const;

protected:
    void Start() override;
    void LateUpdate() override;
};
