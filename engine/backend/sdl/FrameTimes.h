#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The work time of each frame (events to present), for the frame figures of the desktop and the
// browser build alike. Percentiles are taken over the frames in which a finger or the mouse
// button was down, so a drag is measured without the scene loads around it.
class FrameTimes {
public:
    void Add(double ms, bool held);
    // Milliseconds at percentile pct (0-100) of the held frames since the last reset; 0 if none.
    double Percentile(double pct) const;
    std::size_t count() const { return _count; }
    std::size_t heldCount() const { return _heldMs.size(); }
    void Reset();

private:
    std::size_t _count = 0;
    std::vector<double> _heldMs;
};

}  // namespace engine
