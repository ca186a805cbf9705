// Registers the story-comic panel record so scene files can fill it.
#include "gameflow/SceneData.h"

#include "engine/Reflection.h"

ENGINE_RECORD(SceneData) {
    FIELD(message);
    FIELD(sceneLengthTime);
    FIELD(stopBackgroundMusic);
    FIELD(activeObj);
    FIELD(sound);
}
