#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

class TimeCounter;

// Turns sound names into asset paths and plays them, ducks the music under selected sounds,
// and applies the stored volumes on the very first sound and track, before the save is read.
class SfxUtils {
public:
    // "bgm/" + name.
    static std::string GetBgmPath(const std::string& name);
    // Plays "sfx/" + name once; with needMixBgm the music is ducked for the sound's length.
    // A missing sound is skipped.
    static void Play(const std::string& name, bool needMixBgm);
    static void PlayUIOpen();
    static void PlayButtonClick();
    // Applies the stored music volume once, before the first track.
    static void CheckInitBgm();
    static void FadeBgmAdditionVolumn(const std::shared_ptr<engine::AudioClip>& clip);
    static void ResumeBgmAdditionVolumn();

    // From now on the players' overall volumes follow the player record's volumes.
    static void FollowPlayerVolume();
    // Back to the state of a new run: both first-use rules pending, no ducking timer (tests).
    static void Reset();

private:
    static constexpr float DUCKED_VOLUMN = 0.3f;

    static inline bool _isFirstPlaySfx = true;
    static inline bool _isFirstPlayBgm = true;
    static inline std::shared_ptr<TimeCounter> _tcAudio;
};
