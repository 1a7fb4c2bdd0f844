/*
 * Keeps one non-owning pointer to the registered SDK, which the base destructor clears.
 */
#include "engine/platform/AdvertisingSdk.h"

namespace engine {

namespace {

AdvertisingSdk* current = nullptr;

}  // namespace

AdvertisingSdk::~AdvertisingSdk() {
    Unregister(this);
}

AdvertisingSdk* AdvertisingSdk::Current() {
    return current;
}

void AdvertisingSdk::Register(AdvertisingSdk* sdk) {
    current = sdk;
}

void AdvertisingSdk::Unregister(AdvertisingSdk* sdk) {
    // Destroying a replaced SDK must not drop its successor's entry.
    if (current == sdk) current = nullptr;
}

}  // namespace engine
