/*
 * Runs a callback after a set interval, once or repeatedly, as long as EnterFrame keeps updating
 * the timer. Start registers the timer and stamps the clock; each Update turns the time since that
 * stamp into whole periods, and Fire runs the callback and decides whether the timer goes on.
 * Repeat only sets the count and the fill mode before it calls Start.
 */
#include "game/framework/TimeCounter.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "game/framework/EnterFrame.h"

std::shared_ptr<TimeCounter> TimeCounter::Create(float interval, bool autoDispose, TimeCounterDelegate func,
                                                 std::string registerName) {
    return std::make_shared<TimeCounter>(Token{}, interval, autoDispose, std::move(func),
                                         std::move(registerName));
}

TimeCounter::TimeCounter(Token, float interval, bool autoDispose, TimeCounterDelegate func,
                         std::string registerName)
    : _interval(interval),
      _completeFunc(Share(std::move(func))),
      _autoDispose(autoDispose),
      _registerName(std::move(registerName)) {}

float TimeCounter::Now() {
    return engine::Time::timeSinceLevelLoad;
}

std::shared_ptr<const TimeCounterDelegate> TimeCounter::Share(TimeCounterDelegate func) {
    return func ? std::make_shared<const TimeCounterDelegate>(std::move(func)) : nullptr;
}

void TimeCounter::Start() {
    EnterFrame::instance().add(shared_from_this());
    _isRunning = true;
    _lastTime = Now();
}

bool TimeCounter::isRunning() const {
    return _isRunning && EnterFrame::instance().contains(this);
}

void TimeCounter::Stop() {
    _isRunning = false;
    EnterFrame::instance().remove(this);
}

void TimeCounter::Repeat(int times, bool enableFillFrame) {
    _repeatCounter = times;
    _autoRepeat = true;
    _enableFillFrame = enableFillFrame;
    Start();
}

void TimeCounter::addListener(TimeCounterDelegate func) {
    _completeFunc = Share(std::move(func));
}

void TimeCounter::setInterval(int interval) {
    _interval = static_cast<float>(interval);
}

void TimeCounter::dispose() {
    Stop();
    _completeFunc = nullptr;
}

void TimeCounter::Update() {
    // Stopping below releases EnterFrame's hold on this timer.
    const auto self = shared_from_this();
    const float now = Now();
    // Single precision throughout, as the period count is defined. A clock that
    // went back (scene load), a zero interval with no time passed or a negative
    // interval count no period.
    const float periods = std::floor((now - _lastTime) * 1000.0f / _interval);
    int n = 0;
    // Time passed over a zero interval divides to infinity, and this cap keeps the cast to int
    // defined. The capped count is above MAX_FILL_PERIODS, so such a frame fires once.
    if (periods >= static_cast<float>(MAX_PERIODS)) {
        n = MAX_PERIODS;
    } else if (periods > 0.0f) {
        n = static_cast<int>(periods);
    }
    // With a 100 ms interval and 250 ms passed, n is 2: fill mode fires twice, otherwise once.
    if (n >= 2 && n <= MAX_FILL_PERIODS && _enableFillFrame) {
        for (int i = 0; i < n; ++i) Fire();
    } else if (n <= 0) {
        // The stamp stays as it is, so short frames add up until a period is full.
        return;
    } else {
        Fire();
    }
    _lastTime = now;
}

void TimeCounter::Fire() {
    if (_completeFunc && _isRunning) {
        const auto func = _completeFunc;
        (*func)();
    }
    // Repeat(3) counts 3, 2, 1 and stops on the third call; a count that starts at 0 or below
    // moves away from 1 and goes on.
    if (_autoRepeat && _repeatCounter != 1) {
        --_repeatCounter;
        return;
    }
    Stop();
    if (_autoDispose) _completeFunc = nullptr;
}
