// The silent loop shared by the proximity sounds, and the switch between silent and audible.
#include "audio/ProximitySound.h"

#include "audio/PlayerLookup.h"

ENGINE_CLASS(ProximitySound, engine::Behaviour) {
    FIELD(volume);
    FIELD(movingSound);
    FIELD(playDistancePlayer);
}

void ProximitySound::StartSilentLoop() {
    soundScr = GetObject().AddComponent<engine::AudioSource>();
    soundScr->clip = movingSound;
    soundScr->pitch = 1;
    // Loop and volume are set before it starts so that no instant of it is heard.
    soundScr->loop = true;
    soundScr->volume = 0;
    soundScr->Play();
}

void ProximitySound::SetAudible(bool audible) {
    if (soundScr) soundScr->SetVolume(audible ? volume : 0.0f);
}

const engine::Transform* ProximitySound::FindPlayer() { return PlayerLookup::Find(GetWorld()); }
