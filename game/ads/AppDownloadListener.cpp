/*
 * Turns download events into fixed log lines and ignores their byte counts and names. No handler
 * keeps state or calls back into a proxy, so a failed download changes nothing in how the advert
 * is shown or loaded.
 */
#include "game/ads/AppDownloadListener.h"

#include "engine/core/Log.h"

void AppDownloadListener::OnDownloadActive(std::int64_t, std::int64_t, const std::string&,
                                           const std::string&) {
    engine::Log::Write("Downloading...Click to pause");
}

void AppDownloadListener::OnDownloadPaused(std::int64_t, std::int64_t, const std::string&,
                                           const std::string&) {
    engine::Log::Write("Download pause, Click to continue...");
}

void AppDownloadListener::OnDownloadFailed(std::int64_t, std::int64_t, const std::string&,
                                           const std::string&) {
    engine::Log::Write("Download failed, click to try again!");
}

void AppDownloadListener::OnDownloadFinished(std::int64_t, const std::string&, const std::string&) {
    engine::Log::Write("Download Completed, click to download again...");
}

void AppDownloadListener::OnInstalled(const std::string&, const std::string&) {
    engine::Log::Write("Install completed.");
}
