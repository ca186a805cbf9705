// The scene's audio manager: one music source, one effect source, and the sound switches.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Asset.h"

class SoundManager : public engine::Behaviour {
public:
    using Clip = engine::Asset<engine::AudioClip>;

    /// The newest audio manager; every static operation acts on it and does nothing without it.
    static engine::Ref<SoundManager> Instance;

    Clip beginSoundInMainMenu;
    Clip musicsMenu;
    Clip musicWorldChoose;
    Clip musicsGame;  ///< The level music, chosen by the game flow before play.
    float musicsGameVolume = 0.5f;
    Clip musicFinishPanel;
    Clip soundPurchased;
    Clip soundUpgrade;
    Clip soundNotEnoughCoin;
    Clip soundClick;
    Clip soundGamefinish;
    Clip soundGameover;

    /// Made by the manager on its own object when it is created.
    engine::Ref<engine::AudioSource> musicAudio;
    engine::Ref<engine::AudioSource> soundFx;

    /// The music source's volume; 0 without a manager.
    static float MusicVolume();
    /// Sets the music source's volume.
    static void MusicVolume(float value);
    /// The effect source's volume; 0 without a manager.
    static float SoundVolume();
    /// Sets the effect source's volume.
    static void SoundVolume(float value);

    /// Plays `clip` once on the effect source.
    static void PlaySfx(const Clip& clip);
    /// Plays `clip` once on the effect source, scaled by `volume`.
    static void PlaySfx(const Clip& clip, float volume);
    /// Plays one clip of `clips`, chosen at random; an empty list plays nothing.
    static void PlaySfx(const std::vector<Clip>& clips);
    /// Plays one clip of `clips`, chosen at random, scaled by `volume`.
    static void PlaySfx(const std::vector<Clip>& clips, float volume);
    /// Sets the music source's looping, then plays `clip` on it.
    static void PlayMusic(const Clip& clip, bool loop);
    /// Plays `clip` on the music source; its loudness stays what MusicVolume holds.
    static void PlayMusic(const Clip& clip, float volume);
    /// Plays the level music.
    static void PlayGameMusic();
    /// Restarts the music source's clip from its beginning.
    static void ResetMusic();
    /// Plays the button click.
    static void Click();

    /// The sound switch: effect volume 1 or 0, "SoundOn" saved, and outside the main menu the
    /// master volume too, which silences the music as well.
    static void SetSoundOn(bool isOn);
    /// The music switch: music volume musicsGameVolume or 0, "MusicOn" saved.
    static void SetMusicOn(bool isOn);

    /// Mutes (true) or unmutes (false) the music source; the clip keeps playing underneath.
    void PauseMusic(bool isPause);
    /// Plays `clip` on `audioOut`: the music source swaps its clip, any other source plays a
    /// one-shot at the effect volume.
    void PlaySound(const Clip& clip, engine::AudioSource& audioOut);
    /// The same, with the one-shot further scaled by `volume`.
    void PlaySound(const Clip& clip, engine::AudioSource& audioOut, float volume);

protected:
    void Awake() override;
    void Start() override;
};
