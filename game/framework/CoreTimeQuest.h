#pragma once

// A unit of work that a runner advances once per frame until it reports
// completion.
class CoreTimeQuest {
public:
    virtual ~CoreTimeQuest() = default;
    virtual void Update() = 0;
    virtual bool IsCompleted() = 0;
    virtual bool IsNeedSave() = 0;
};
