// The key bindings panel: pick an action (keys, pad or touch), then press its new key. Refused
// keys say why and change nothing; "reset to defaults" brings the scene's keys back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/KeyCode.h"
#include "engine/ui/Text.h"

class KeyBindingPanel : public engine::Behaviour {
public:
    /// One text per action, in the order of KeyRebinding::Actions(), showing its key.
    std::vector<engine::Ref<engine::Text>> keyTexts;
    /// Says what to press, or why a key was refused.
    engine::Ref<engine::Text> message;
    /// The action waiting for its key; -1 when none.
    int listening = -1;

    void Open();
    void Close();
    /// Waits for the next key for action `index`.
    void Listen(int index);
    void ResetToDefaults();
    /// Binds `key` to the listening action (the key press, or a test).
    void Press(engine::KeyCode key);
    /// True while it waits for a key, and in the frame its wait was cancelled: the back key is
    /// then its own.
    bool TakesBackKey() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    void Say(const std::string& key, const std::string& detail = {});
    int listenedFrames_ = 0;
    std::uint64_t cancelledFrame_ = 0;
};
