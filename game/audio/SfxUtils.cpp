/*
 * Connects sound names, stored volumes and the two audio managers through static functions. Play
 * loads an effect, hands it to SimpleAudioManager and may duck the music, with a timer restoring
 * it later. The first effect and the first track each trigger a one-time volume check, tracked by
 * flags that Reset re-arms.
 */
#include "game/audio/SfxUtils.h"

#include <string_view>

#include "engine/platform/PlayerPrefs.h"
#include "game/audio/BgmManager.h"
#include "game/audio/SimpleAudioManager.h"
#include "game/config/GameLoader.h"
#include "game/framework/GlobalData.h"
#include "game/framework/TimeCounter.h"
#include "game/save/PlayerData.h"

namespace {

// The save has not been read yet while the player record's volume is still -1.
constexpr float UNREAD_VOLUMN = -1.0f;

float StoredVolumn(std::string_view key) {
    return engine::PlayerPrefs::GetFloat(std::string(key));
}
bool HasStored(std::string_view key) {
    return engine::PlayerPrefs::HasKey(std::string(key));
}

}  // namespace

std::string SfxUtils::GetBgmPath(const std::string& name) {
    return "bgm/" + name;
}

void SfxUtils::Play(const std::string& name, bool needMixBgm) {
    if (_isFirstPlaySfx) {
        TolkLib::SimpleAudioManager* sfx = TolkLib::SimpleAudioManager::Instance();
        // The stored volume applies only while the manager is still at its default 1.0 and the
        // record is unread, so a volume set earlier wins. A stored 0.4 with the record at -1 gives
        // 0.4. The flag is cleared whichever way the test goes.
        if (sfx->totalVolumn() == 1.0f && PlayerData::Instance()->sfxVolumn() == UNREAD_VOLUMN &&
            HasStored(GlobalData::PLAYERPREFS_SFX))
            sfx->SetTotalVolumn(StoredVolumn(GlobalData::PLAYERPREFS_SFX));
        _isFirstPlaySfx = false;
    }
    // The cast also yields null for an asset that is not an audio clip, which is then skipped like
    // a missing one.
    const auto clip =
        std::dynamic_pointer_cast<engine::AudioClip>(GameLoader::Instance()->LoadObjectSync("sfx/" + name));
    if (!clip) return;
    TolkLib::SimpleAudioManager::Instance()->PlayAudio(clip);
    if (needMixBgm) FadeBgmAdditionVolumn(clip);
}

void SfxUtils::PlayUIOpen() {
    Play("sfx_openui", false);
}

void SfxUtils::PlayButtonClick() {
    Play("sfx_click", false);
}

// BgmManager::Play calls this for every track; the flag turns later calls into no-ops, so the
// stored value cannot override a volume chosen since.
void SfxUtils::CheckInitBgm() {
    if (!_isFirstPlayBgm) return;
    BgmManager* bgm = BgmManager::Instance();
    if (bgm->totalVolumn() == 1.0f && PlayerData::Instance()->bgmVolumn() == UNREAD_VOLUMN &&
        HasStored(GlobalData::PLAYERPREFS_BGM))
        bgm->SetTotalVolumn(StoredVolumn(GlobalData::PLAYERPREFS_BGM));
    _isFirstPlayBgm = false;
}

void SfxUtils::FadeBgmAdditionVolumn(const std::shared_ptr<engine::AudioClip>& clip) {
    // The earlier timer is dropped first, otherwise it would raise the music in the middle of the
    // newer sound. The latest ducking sound alone decides when the music returns: a clip of length
    // 2.0 sets the timer to 2000.
    if (_tcAudio) _tcAudio->dispose();
    _tcAudio =
        TimeCounter::Create(clip->length() * 1000.0f, true, &SfxUtils::ResumeBgmAdditionVolumn, "SfxUtils");
    _tcAudio->Start();
    BgmManager::Instance()->SetAdditionVolumn(DUCKED_VOLUMN);
}

// Runs as the callback of the ducking timer and releases it, leaving no timer for the next ducking
// sound to dispose of.
void SfxUtils::ResumeBgmAdditionVolumn() {
    BgmManager::Instance()->SetAdditionVolumn(1.0f);
    _tcAudio.reset();
}

// The handlers look up the manager at each change instead of holding on to an instance.
void SfxUtils::FollowPlayerVolume() {
    PlayerData::sfxVolumeChanged = [](float v) { TolkLib::SimpleAudioManager::Instance()->SetTotalVolumn(v); };
    PlayerData::bgmVolumeChanged = [](float v) { BgmManager::Instance()->SetTotalVolumn(v); };
}

void SfxUtils::Reset() {
    if (_tcAudio) _tcAudio->dispose();
    _tcAudio.reset();
    _isFirstPlaySfx = true;
    _isFirstPlayBgm = true;
}
