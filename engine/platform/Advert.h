#pragma once

#include <cstdint>

namespace engine {

// An advert the advertising SDK has loaded, named by the SDK's id; the default value is none.
class Advert {
public:
    Advert() = default;
    explicit Advert(std::uint64_t id) : _id(id) {}

    std::uint64_t id() const { return _id; }
    explicit operator bool() const { return _id != 0; }
    bool operator==(const Advert&) const = default;

private:
    std::uint64_t _id = 0;
};

}  // namespace engine
