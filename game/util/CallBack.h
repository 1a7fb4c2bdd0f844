/*
 * Gives shared names to std::function signatures that return nothing and take at most one
 * argument, so declarations can agree on a type. Object and GameObject are only forward-declared,
 * because pointers to them need no complete type.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace TolkLib::Utils {

// The framework's callback types.
struct CallBack {
    using CallBackVoid = std::function<void()>;
    using CallBackFloat = std::function<void(float)>;
    using CallBackInt = std::function<void(int)>;
    using CallBackLong = std::function<void(std::int64_t)>;
    using CallBackString = std::function<void(const std::string&)>;
    using CallBackObject = std::function<void(engine::Object*)>;
    using CallBackBool = std::function<void(bool)>;
    using CallBackGameObject = std::function<void(engine::GameObject*)>;
    using CloseCallBack = std::function<void()>;
};

}  // namespace TolkLib::Utils
