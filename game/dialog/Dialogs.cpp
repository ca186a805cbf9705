// Registers the conversation line and the portrait set so scene files can fill them.
#include "dialog/Dialogs.h"

#include "engine/Reflection.h"

ENGINE_RECORD(Dialogs) {
    FIELD(leftIcon);
    FIELD(rightIcon);
    FIELD(isLeftFirst);
    FIELD(messages);
    FIELD(soundMessages);
}

ENGINE_RECORD(PlayerImage) {
    FIELD(ID);
    FIELD(Normal);
    FIELD(Cry);
    FIELD(Sad);
    FIELD(Smile);
    FIELD(Angry);
}
