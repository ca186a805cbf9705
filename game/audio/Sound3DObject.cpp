// Puts loop3DSound on the object's own audio source and starts it.
#include "audio/Sound3DObject.h"

#include "engine/Log.h"

ENGINE_CLASS(Sound3DObject, engine::Behaviour) { FIELD(loop3DSound); }

void Sound3DObject::Start() {
    ascr = GetComponent<engine::AudioSource>();
    if (!ascr) {
        engine::Log::Error("Sound3DObject: no AudioSource on this object to play its sound", &GetObject());
        return;
    }
    ascr->clip = loop3DSound;
    ascr->Play();
}
