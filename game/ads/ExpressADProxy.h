#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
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

    std::string _adUnitId;
    bool _needShow = false;
    bool _isLoading = false;
    bool _isShowing = false;
    bool _alreadyShow = false;
    engine::Advert _expressAd;
    float _lastCheckTime = -1.0f;
};
