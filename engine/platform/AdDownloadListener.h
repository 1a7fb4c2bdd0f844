/*
 * Reports the state of an advertised app's download through one callback per state. An implementer
 * goes to AdvertisingSdk::SetDownloadListener as a shared pointer and must override every callback
 * except the destructor, as they are pure virtual.
 */
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Download progress of an app advertised by an express advert, on the main thread.
class AdDownloadListener {
public:
    virtual ~AdDownloadListener() = default;

    virtual void OnIdle() = 0;
    virtual void OnDownloadActive(std::int64_t totalBytes, std::int64_t currBytes,
                                  const std::string& fileName, const std::string& appName) = 0;
    virtual void OnDownloadPaused(std::int64_t totalBytes, std::int64_t currBytes,
                                  const std::string& fileName, const std::string& appName) = 0;
    virtual void OnDownloadFailed(std::int64_t totalBytes, std::int64_t currBytes,
                                  const std::string& fileName, const std::string& appName) = 0;
    // Takes no current byte count, unlike the active, paused and failed states.
    virtual void OnDownloadFinished(std::int64_t totalBytes, const std::string& fileName,
                                    const std::string& appName) = 0;
    virtual void OnInstalled(const std::string& fileName, const std::string& appName) = 0;
};

}  // namespace engine
