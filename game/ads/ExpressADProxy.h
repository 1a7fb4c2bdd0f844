#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/AdSlot.h"
#include "engine/platform/Advert.h"

namespace engine {
class AdvertisingSdk;
}

// What the banner and feed proxies share: a caller only says whether the advert should be
// visible, and once per _CHECK_INTERVAL the proxy loads, shows or closes its advert to match. A
// failed load is retried at the next check while the advert is wanted.
class ExpressADProxy : public engine::Component {
public:
    static constexpr float _CHECK_INTERVAL = 1.0f;

    void SetCloseDirty();
    // Takes a shown advert off the screen; one loaded but never shown stays for the next show.
    void CloseAD();
    void OnLoadADFail();
    // A load's adverts: the first is kept.
    void OnExpressAdLoad(const std::vector<engine::Advert>& ads);

    bool needShow() const { return _needShow; }
    bool hasAdvert() const { return bool(_expressAd); }

    void Update() override;
    void OnDestroy() override;

protected:
    virtual void LoadAd() = 0;
    virtual void ShowAd() = 0;
    void DestroyAdvert();
    // The platform's SDK; logs when there is none.
    static engine::AdvertisingSdk* Sdk();

    // False, with a log line, while an advert is loaded: it is kept, not loaded again.
    bool CanLoad() const;
    // A request for one horizontal advert of this proxy's unit.
    engine::AdSlot MakeSlot(float viewWidth, float viewHeight, int imageWidth, int imageHeight) const;
    // The SDK to load from; without one the load fails at once.
    engine::AdvertisingSdk* LoadingSdk();
    // Marks the advert as wanted on screen; the SDK to show it with, or nullptr while no advert
    // is loaded or there is no SDK.
    engine::AdvertisingSdk* ShowingSdk();

    std::string _adUnitId;
    bool _needShow = false;
    bool _isLoading = false;
    bool _isShowing = false;
    bool _alreadyShow = false;
    engine::Advert _expressAd;
    float _lastCheckTime = -1.0f;
};
