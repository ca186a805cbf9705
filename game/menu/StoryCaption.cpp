// Types whole UTF-8 characters, so accented captions never show half a letter.
#include "menu/StoryCaption.h"

#include "audio/SoundManager.h"

namespace {

// The length of the UTF-8 character that starts with `lead`.
size_t CharacterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void StoryCaption::Reset(const std::string& newMessage) {
    if (!text) text = GetComponent<engine::Text>();
    StopAllRoutines();
    message = newMessage;
    if (engine::Text* widget = text.Get()) widget->text.clear();
    StartRoutine(Type());
}

engine::Routine StoryCaption::Type() {
    int letters = 0;
    for (size_t at = 0; at < message.size();) {
        const size_t length = CharacterLength(static_cast<unsigned char>(message[at]));
        if (engine::Text* widget = text.Get()) widget->text += message.substr(at, length);
        at += length;
        if (typeSound && ++letters % 3 == 0) SoundManager::PlaySfx(typeSound, 0.4f);
        co_await engine::Wait(letterPause);
    }
}

ENGINE_CLASS(StoryCaption, engine::Behaviour) {
    FIELD(letterPause);
    FIELD(typeSound);
    METHOD(Reset);
    VALUE(message);
}
