/*
 * Displaces an object's local x and swings it around its resting place with a looping tween. Play
 * finds or adds the component, and Shake marks it as shaking until the tween completes.
 */
#include "game/ui/UIShake.h"

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

void UIShake::Play(engine::Transform* target) {
    if (!target) return;
    UIShake* shake = target->gameObject()->GetComponent<UIShake>();
    if (!shake) shake = target->gameObject()->AddComponent<UIShake>();
    shake->Shake();
}

void UIShake::Shake() {
    engine::Transform* t = transform();
    engine::Tween::Kill(t);
    // In mid-shake the current x is a displaced one; recording it would shift the resting place
    // with each quick repeat.
    if (!_isShaking) _restX = t->localPosition.x;
    _isShaking = true;
    // Out to one side, then an odd number of swings ends on the other: snap back to rest.
    t->localPosition.x = _restX - DISTANCE;
    // The callback reaches the component through a Ref it tests first, since the component may be
    // gone by then.
    engine::Ref<UIShake> self(this);
    engine::Tween::LocalMoveX(t, _restX + DISTANCE, SWING_SEC)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(SWINGS, engine::LoopType::Yoyo)
        .OnComplete([self] {
            if (UIShake* s = self.get()) {
                s->transform()->localPosition.x = s->_restX;
                s->_isShaking = false;
            }
        });
}
