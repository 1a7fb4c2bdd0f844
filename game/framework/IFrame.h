#pragma once

// Something ticked once per frame while registered with EnterFrame.
class IFrame {
public:
    virtual ~IFrame() = default;
    virtual void Update() = 0;
};
