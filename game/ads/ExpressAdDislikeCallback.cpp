/*
 * Passes a chosen dislike reason on to the proxy as SetCloseDirty, provided the proxy is still
 * live; cancelling only writes a log line.
 */
#include "game/ads/ExpressAdDislikeCallback.h"

#include "engine/core/Log.h"
#include "game/ads/ExpressADProxy.h"
#include "game/framework/LiveComponent.h"

void ExpressAdDislikeCallback::OnCancel() {
    engine::Log::Write("express dislike OnCancel");
}

void ExpressAdDislikeCallback::OnSelected(int, const std::string& reason) {
    engine::Log::Write("express dislike OnSelected:" + reason);
    if (ExpressADProxy* proxy = _proxy.get(); IsLiveComponent(proxy)) proxy->SetCloseDirty();
}
