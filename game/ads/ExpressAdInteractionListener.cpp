#include "game/ads/ExpressAdInteractionListener.h"

#include <charconv>

#include "engine/core/Log.h"

namespace {

// Shortest text that reads back as the same float: 640 gives "640", 262.5 gives "262.5".
std::string Number(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, ec == std::errc() ? end : buf);
}

}  // namespace

void ExpressAdInteractionListener::OnAdClicked() {
    engine::Log::Write("express OnAdClicked");
}

void ExpressAdInteractionListener::OnAdShow() {
    engine::Log::Write("express OnAdShow");
}

void ExpressAdInteractionListener::OnAdViewRenderError(int code, const std::string& message) {
    engine::Log::Write("express OnAdViewRenderError [" + std::to_string(code) + "] : " + message);
}

void ExpressAdInteractionListener::OnAdViewRenderSucc(float width, float height) {
    engine::Log::Write("express OnAdViewRenderSucc : " + Number(width) + "_" + Number(height));
}

void ExpressAdInteractionListener::OnAdClose() {
    engine::Log::Write("express OnAdClose");
}
