// Music swaps the clip of one looping source; effects are one-shots overlapping on another.
#include "audio/SoundManager.h"

#include "engine/Random.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/Prefs.h"
#include "gameflow/GameSettings.h"
#include "gameflow/GlobalValue.h"

// Routes static sound calls to the manager held in Instance, which owns a music source and an
// effect source, both added in Awake. PlaySfx and PlayMusic end in the three-argument PlaySound,
// which swaps the clip on the music source and fires a one-shot on any other. Loudness comes in
// layers: each source's own volume, a per-call scale for effects, and the master volume that Start
// and SetSoundOn drive. Without a manager the play calls return quietly, while the two switches
// still save their setting.
ENGINE_CLASS(SoundManager, engine::Behaviour) {
    FIELD(beginSoundInMainMenu);
    FIELD(musicsMenu);
    FIELD(musicWorldChoose);
    FIELD(musicsGame);
    FIELD(musicsGameVolume);
    FIELD(musicFinishPanel);
    FIELD(soundPurchased);
    FIELD(soundUpgrade);
    FIELD(soundNotEnoughCoin);
    FIELD(soundClick);
    FIELD(soundGamefinish);
    FIELD(soundGameover);
    METHOD(PauseMusic);
}

engine::Ref<SoundManager> SoundManager::Instance;

namespace {

constexpr const char* kMainMenuScene = "MainMenu";

engine::AudioSource* MusicSource() { return SoundManager::Instance ? SoundManager::Instance->musicAudio.Get() : nullptr; }
engine::AudioSource* EffectSource() { return SoundManager::Instance ? SoundManager::Instance->soundFx.Get() : nullptr; }

// The main menu keeps its master volume at 1 so that its music plays with sound off; elsewhere
// the sound switch silences everything through the master volume.
bool SoundSwitchSilencesAll(engine::World& world) { return world.Scenes().ActiveName() != kMainMenuScene; }

// Falls back to the current world so that SetSoundOn can still reach the master volume when there
// is no manager.
engine::World* ManagerWorld() {
    return SoundManager::Instance ? &SoundManager::Instance->GetWorld() : engine::World::CurrentOrNull();
}

}  // namespace

void SoundManager::Awake() {
    Instance = this;
    musicAudio = GetObject().AddComponent<engine::AudioSource>();
    // The PlayMusic overload taking a float leaves looping alone, so music started through it
    // loops by this default until a bool call changes it.
    musicAudio->SetLoop(true);
    musicAudio->SetVolume(0.5f);
    soundFx = GetObject().AddComponent<engine::AudioSource>();
}

void SoundManager::Start() {
    auto& audio = GetWorld().GetSystem<engine::AudioSystem>();
    // Raised to 1 first, whatever it held before, then dropped to 0 only outside the main menu
    // with the switch saved as off. A missing SoundOn entry reads as 1, so sound starts on.
    audio.SetMasterVolume(1);
    if (SoundSwitchSilencesAll(GetWorld()) && engine::Prefs::GetInt("SoundOn", 1) == 0) audio.SetMasterVolume(0);
}

float SoundManager::MusicVolume() {
    engine::AudioSource* music = MusicSource();
    return music ? music->volume : 0;
}

void SoundManager::MusicVolume(float value) {
    if (engine::AudioSource* music = MusicSource()) music->SetVolume(value);
}

float SoundManager::SoundVolume() {
    engine::AudioSource* effects = EffectSource();
    return effects ? effects->volume : 0;
}

void SoundManager::SoundVolume(float value) {
    if (engine::AudioSource* effects = EffectSource()) effects->SetVolume(value);
}

void SoundManager::PlaySfx(const Clip& clip) {
    if (engine::AudioSource* effects = EffectSource()) Instance->PlaySound(clip, *effects);
}

void SoundManager::PlaySfx(const Clip& clip, float volume) {
    if (engine::AudioSource* effects = EffectSource()) Instance->PlaySound(clip, *effects, volume);
}

void SoundManager::PlaySfx(const std::vector<Clip>& clips) { PlaySfx(clips, 1); }

void SoundManager::PlaySfx(const std::vector<Clip>& clips, float volume) {
    // An empty list has no valid index to draw, so it must leave before the Range call; three
    // clips give Range(0, 3) and an index from 0 to 2.
    if (!Instance || clips.empty()) return;
    PlaySfx(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))], volume);
}

void SoundManager::PlayMusic(const Clip& clip, bool loop) {
    engine::AudioSource* music = MusicSource();
    if (!music) return;
    music->SetLoop(loop);
    Instance->PlaySound(clip, *music);
}

void SoundManager::PlayMusic(const Clip& clip, float /*volume*/) {
    if (engine::AudioSource* music = MusicSource()) Instance->PlaySound(clip, *music);
}

void SoundManager::PlayGameMusic() {
    if (Instance) PlayMusic(Instance->musicsGame, Instance->musicsGameVolume);
}

void SoundManager::ResetMusic() {
    engine::AudioSource* music = MusicSource();
    if (!music) return;
    music->Stop();
    music->Play();
}

void SoundManager::Click() {
    if (Instance) PlaySfx(Instance->soundClick, 1);
}

void SoundManager::SetSoundOn(bool isOn) {
    GlobalValue::isSound = isOn;
    SoundVolume(isOn ? GameSettings::SoundVolume() : 0.0f);
    engine::Prefs::SetInt("SoundOn", isOn ? 1 : 0);
    engine::World* world = ManagerWorld();
    // In the main menu only the effect source goes quiet, so switching sound off there leaves the
    // music playing.
    if (world && SoundSwitchSilencesAll(*world))
        world->GetSystem<engine::AudioSystem>().SetMasterVolume(isOn ? 1.0f : 0.0f);
}

void SoundManager::SetMusicOn(bool isOn) {
    GlobalValue::isMusic = isOn;
    // With musicsGameVolume 0.5 and a settings volume of 0.8 the source gets 0.4.
    if (Instance) MusicVolume(isOn ? Instance->musicsGameVolume * GameSettings::MusicVolume() : 0.0f);
    engine::Prefs::SetInt("MusicOn", isOn ? 1 : 0);
}

void SoundManager::PauseMusic(bool isPause) {
    if (engine::AudioSource* music = musicAudio.Get()) music->SetMute(isPause);
}

void SoundManager::PlaySound(const Clip& clip, engine::AudioSource& audioOut) { PlaySound(clip, audioOut, 1); }

void SoundManager::PlaySound(const Clip& clip, engine::AudioSource& audioOut, float volume) {
    const engine::AudioClip* sound = clip.Get();
    // An unset clip returns before the source is touched, so music already playing goes on.
    if (!sound) return;
    if (&audioOut == musicAudio.Get()) {
        // The volume argument is not used here: music is as loud as MusicVolume says.
        audioOut.clip = clip;
        audioOut.Play();
        return;
    }
    // Any source other than the music one is scaled by the effect source's volume: 0.8 there and a
    // volume of 0.7 give 0.56.
    audioOut.PlayOneShot(sound, SoundVolume() * volume);
}
