/*
 * Writes one log line per event of a shown express advert and holds no link to the proxy.
 */
#include "game/ads/ExpressAdInteractionListener.h"

#include "engine/core/CharConv.h"
#include "engine/core/Log.h"

void ExpressAdInteractionListener::OnAdClicked() {
    engine::Log::Write("express OnAdClicked");
}

void ExpressAdInteractionListener::OnAdShow() {
    engine::Log::Write("express OnAdShow");
}

// Since only a line is written, a render error leaves the proxy's flags as they are and starts no
// new load.
void ExpressAdInteractionListener::OnAdViewRenderError(int code, const std::string& message) {
    engine::Log::Write("express OnAdViewRenderError [" + std::to_string(code) + "] : " + message);
}

void ExpressAdInteractionListener::OnAdViewRenderSucc(float width, float height) {
    engine::Log::Write("express OnAdViewRenderSucc : " + engine::ShortestText(width) + "_" +
                       engine::ShortestText(height));
}

void ExpressAdInteractionListener::OnAdClose() {
    engine::Log::Write("express OnAdClose");
}
