#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Ease.h"
#include "engine/assets/Asset.h"

namespace engine {

class GameObject;

// Keyframed values over time for an object and its descendants, with events. Loads from
// ".anim.json" (named after its file):
//
//   { "length": 0.25, "loop": false,
//     "curves": [ { "path": "", "property": "localScale.x", "keys": [[0, 0, "OutBack"], [0.25, 1]] },
//                 { "path": "bg", "property": "alpha", "keys": [[0, 0], [0.2, 1]] } ],
//     "events": [ { "time": 0.25, "function": "OnOpened" } ] }
//
// "path" names a descendant ("a/b", "" for the object itself). Properties: localPosition.x/y/z,
// localScale.x/y/z, localEulerAngles.z, color.r/g/b/a, alpha, active. A key is [time, value]
// or [time, value, ease], the ease shaping the way to the next key (linear by default); "active"
// steps. "length" defaults to the last key or event.
class AnimationClip : public Asset {
public:
    enum class Property {
        LocalPositionX,
        LocalPositionY,
        LocalPositionZ,
        LocalScaleX,
        LocalScaleY,
        LocalScaleZ,
        RotationZ,
        ColorR,
        ColorG,
        ColorB,
        ColorA,
        Active,
    };
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        Ease ease = Ease::Linear;
    };
    struct Curve {
        std::string path;
        Property property = Property::LocalPositionX;
        std::vector<Key> keys;  // by time
        float Evaluate(float time) const;
    };

    float length = 0.0f;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<AnimationEvent> events;  // by time

    // Nullptr, with one log line naming `source`, when the text is not a clip.
    static std::shared_ptr<AnimationClip> FromJson(std::string_view text, const std::string& source);
    // Makes ".anim.json" files loadable through Resources.
    static void RegisterLoader();

    // Sets every curve's value at `time` on `root` and its descendants.
    void Sample(GameObject* root, float time) const;
};

}  // namespace engine
