// Types whole UTF-8 characters, so accented lines never show half a letter.
#include "dialog/TextTyper.h"

#include "audio/SoundManager.h"
#include "engine/Log.h"

namespace {

// The length of the UTF-8 character that starts with `lead`.
size_t CharacterLength(unsigned char lead) {
    // Tested from the highest range down: 0xC3 gives 2 and 0xE2 gives 3. A stray continuation byte
    // counts as 1, so the typing loop always moves on.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

constexpr int kLettersPerSound = 3;
constexpr float kTypeVolume = 0.4f;

}  // namespace

engine::Text* TextTyper::Widget() {
    if (!text) text = GetComponent<engine::Text>();
    return text.Get();
}

void TextTyper::Start() {
    engine::Text* widget = Widget();
    // The widget's text is the fallback message, so it must be read before the next line clears
    // it.
    message = !textComp.empty() ? textComp : widget ? widget->text : std::string();
    if (widget) widget->text.clear();
    StartRoutine(Type());
}

void TextTyper::Reset(const std::string& _message) {
    engine::Text* widget = Widget();
    // Typing in progress is stopped first; otherwise two routines would append to the same widget.
    StopAllRoutines();
    message = _message;
    if (widget) widget->text.clear();
    StartRoutine(Type());
}

void TextTyper::Finish() {
    if (done_) return;
    StopAllRoutines();
    if (engine::Text* widget = Widget()) widget->text = message;
    // Set here because the stopped routine never reaches its own end.
    done_ = true;
    engine::Log::Info("Done", &GetObject());
}

engine::Routine TextTyper::Type() {
    done_ = false;
    int letters = 0;
    for (size_t at = 0; at < message.size();) {
        const size_t length = CharacterLength(static_cast<unsigned char>(message[at]));
        // A character cut off at the end of the message is no problem: substr takes what is left
        // and the loop ends.
        if (engine::Text* widget = Widget()) widget->text += message.substr(at, length);
        at += length;
        if (++letters % kLettersPerSound == 0) {
            // The sounds alternate: letter 3 plays the first, 6 the second, 9 the first again. If
            // only one is set, it plays each time.
            const bool first = (letters / kLettersPerSound) % 2 == 1 || !typeSound2;
            SoundManager::PlaySfx(first && typeSound1 ? typeSound1 : typeSound2, kTypeVolume);
        }
        co_await engine::Wait(letterPause);
    }
    done_ = true;
    engine::Log::Info("Done", &GetObject());
}

ENGINE_CLASS(TextTyper, engine::Behaviour) {
    FIELD(letterPause);
    FIELD(typeSound1);
    FIELD(typeSound2);
    FIELD(text);
    FIELD(textComp);
    METHOD(Init);
    METHOD(Reset);
    VALUE(message);
}
