#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

template <class Signature>
class Delegate;

// A callback with an identity, so it can be found again to be removed: copies
// of one Delegate compare equal, two Delegates made from the same lambda do not.
// Keep the Delegate you add if you mean to remove it later.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F&& func)
        : _func(std::make_shared<const std::function<R(Args...)>>(std::forward<F>(func))) {}

    R operator()(Args... args) const { return (*_func)(std::forward<Args>(args)...); }
    explicit operator bool() const { return _func && *_func; }
    bool operator==(const Delegate& other) const { return _func == other._func; }

private:
    std::shared_ptr<const std::function<R(Args...)>> _func;
};
