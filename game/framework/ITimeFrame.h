#pragma once

// Ticked by WorldTimeManager while the world clock plays, or always when it
// asks to keep playing.
class ITimeFrame {
public:
    virtual ~ITimeFrame() = default;
    virtual void Update() = 0;
    virtual bool keepPlaying() = 0;
};
