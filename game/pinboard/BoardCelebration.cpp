/*
 * Flashes a board's ropes by swapping their shared material for a clone and animating the clone's
 * colour, so the original material is never altered. Play makes the clone and the rings, Update
 * moves the colour along, and Finish swaps the material back and destroys the rings. A negative
 * _time means idle, and both Play and Update test it through isPlaying.
 */
#include "game/pinboard/BoardCelebration.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/PinRope.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/ui/AnimeOncePlayer.h"

namespace {

// Every line a rope draws with `from` now draws with `to`.
void Recolour(const Pinboard& board, const std::shared_ptr<engine::Material>& from,
              const std::shared_ptr<engine::Material>& to) {
    for (const auto& ref : board.ropeList) {
        PinRope* rope = ref.get();
        if (!rope) continue;
        std::vector<engine::LineRenderer*> lines{rope->rendererLineBody.get(), rope->rendererLineSpring.get()};
        for (const auto& part : rope->rendererLineParts) lines.push_back(part.get());
        // Compared by pointer, so a line that draws with some other material keeps it.
        for (engine::LineRenderer* line : lines)
            if (line && line->sharedMaterial == from) line->sharedMaterial = to;
    }
}

}  // namespace

void BoardCelebration::Play() {
    Pinboard* board = GetComponent<Pinboard>();
    if (!board) return;
    // A second Play in mid-flash must restore the ropes first: their lines still use the old
    // clone, and Recolour would not find _rest on them.
    if (isPlaying()) Finish();
    _rest = board->matRope;
    _flash = _rest ? _rest->Clone() : nullptr;
    if (_flash) Recolour(*board, _rest, _flash);

    // A set, so a pin shared by several rope ends gives one ring.
    std::set<std::pair<int, int>> held;
    for (const auto& ref : board->ropeList)
        if (const PinRope* rope = ref.get()) {
            held.insert({rope->port1.x, rope->port1.y});
            held.insert({rope->port2.x, rope->port2.y});
        }
    engine::Transform* parent = board->transPins ? board->transPins.get() : transform();
    // The rings take the ropes' colour at the flash's peak.
    const engine::Color tint = engine::Color::Lerp(_rest ? _rest->color : engine::Color::white(),
                                                   engine::Color::white(), FLASH_WHITE);
    for (const auto& [x, y] : held) {
        const PinObj* pin = board->TryGetPin(Vector2Int{x, y});
        engine::GameObject* go = pin && ringTemplate ? ringTemplate->Instantiate(parent->gameObject()) : nullptr;
        auto* player = go ? go->GetComponent<AnimeOncePlayer>() : nullptr;
        auto* art = go ? go->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
        // A ring lacking its player or sprite is of no use and is removed at once.
        if (!player || !art) {
            if (go) engine::Destroy(go);
            continue;
        }
        go->transform()->SetPosition(pin->transform()->position());
        art->sortingOrder = board->sortPinVfx;
        // Only the tint is taken over; the art keeps its own alpha.
        art->color = {tint.r, tint.g, tint.b, art->color.a};
        player->Play(std::string(PinboardProcessor::PIN_BUTTON_ANIM), false);
        _rings.emplace_back(go);
    }
    _time = 0.0f;
    Update();
}

void BoardCelebration::Update() {
    if (!isPlaying()) return;
    // The frame is drawn at the time before the step, so the flash begins at exactly 0.
    const float t = _time;
    _time += engine::Time::deltaTime;
    if (t >= FLASH_SEC) {
        Finish();
        return;
    }
    if (_flash && _rest) {
        const float up = std::min(1.0f, t / FLASH_PEAK_SEC);
        const float down = std::clamp((t - FLASH_PEAK_SEC) / (FLASH_SEC - FLASH_PEAK_SEC), 0.0f, 1.0f);
        // Linear rise, then a smoothstep fall. At 0.06 s up is 0.5 and white is 0.3; at 0.36 s
        // down is 0.5, the smoothstep gives 0.5 and white is 0.3 again.
        const float white = FLASH_WHITE * (t < FLASH_PEAK_SEC ? up : 1.0f - down * down * (3.0f - 2.0f * down));
        _flash->color = engine::Color::Lerp(_rest->color, engine::Color::white(), white);
        // The blend towards white also shifts alpha, so the ropes' own is put back.
        _flash->color.a = _rest->color.a;
    }
}

void BoardCelebration::Finish() {
    _time = -1.0f;
    // Must come before the two pointers are dropped, since Recolour finds the lines by the clone.
    if (Pinboard* board = GetComponent<Pinboard>(); board && _flash) Recolour(*board, _flash, _rest);
    _flash = nullptr;
    _rest = nullptr;
    for (const auto& ref : _rings)
        if (engine::GameObject* ring = ref.get()) engine::Destroy(ring);
    _rings.clear();
}

void BoardCelebration::OnDestroy() {
    _rings.clear();
}
