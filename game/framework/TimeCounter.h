#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/framework/IFrame.h"

using TimeCounterDelegate = std::function<void()>;

// Calls a callback after an interval in milliseconds of the scene clock (game
// time since the current scene loaded, so a scene load restarts it). Once
// started it is kept alive by EnterFrame until it stops.
class TimeCounter : public IFrame, public std::enable_shared_from_this<TimeCounter> {
    // Construction goes through Create, so a running timer can own itself.
    struct Token {};

public:
    static std::shared_ptr<TimeCounter> Create(float interval, bool autoDispose, TimeCounterDelegate func,
                                               std::string registerName);
    TimeCounter(Token, float interval, bool autoDispose, TimeCounterDelegate func, std::string registerName);

    // Fires once, one interval from now, then stops.
    void Start();
    void Stop();
    // Fires `times` times (times <= 0: until stopped). With enableFillFrame, a
    // frame that missed 2 to 99 periods fires once for each.
    void Repeat(int times, bool enableFillFrame);
    void addListener(TimeCounterDelegate func);
    void setInterval(int interval);
    void dispose();

    // Also false once the frame service dropped the timer (its owner went away).
    bool isRunning() const;
    const std::string& registerName() const { return _registerName; }

    void Update() override;

private:
    static constexpr int MAX_PERIODS = 10000;
    static constexpr int MAX_FILL_PERIODS = 99;

    static float Now();
    static std::shared_ptr<const TimeCounterDelegate> Share(TimeCounterDelegate func);
    void Fire();

    float _interval;
    // Shared, so a callback that replaces or drops it (dispose) is not freed while it runs.
    std::shared_ptr<const TimeCounterDelegate> _completeFunc;
    bool _autoDispose;
    bool _autoRepeat = false;
    int _repeatCounter = -1;
    std::string _registerName;
    bool _isRunning = false;
    float _lastTime = 0.0f;
    bool _enableFillFrame = false;
};
