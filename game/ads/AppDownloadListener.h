/*
 * Declares a stateless listener for app downloads, which FeedADProxy attaches to its advert with a
 * new instance for each show.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/AdDownloadListener.h"

// Download progress of an app advertised in a feed advert; only logged.
class AppDownloadListener : public engine::AdDownloadListener {
public:
    // Idle is the one event that leaves no log line.
    void OnIdle() override {}
    // The byte counts and names come with the listener interface; the handlers leave them unused.
    void OnDownloadActive(std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                          const std::string& appName) override;
    void OnDownloadPaused(std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                          const std::string& appName) override;
    void OnDownloadFailed(std::int64_t totalBytes, std::int64_t currBytes, const std::string& fileName,
                          const std::string& appName) override;
    void OnDownloadFinished(std::int64_t totalBytes, const std::string& fileName,
                            const std::string& appName) override;
    void OnInstalled(const std::string& fileName, const std::string& appName) override;
};
