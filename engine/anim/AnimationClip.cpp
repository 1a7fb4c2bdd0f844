/*
 * Reads animation clips from JSON and applies them to an object tree at a given time. Loading
 * checks the whole document and sorts keys and events by time, an order that evaluation relies on.
 * Sampling then finds each curve's object, computes the value and writes it to the transform, the
 * colour or the active flag. A clip that cannot be read is logged and comes back as null.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/anim/IColorTarget.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

using Property = AnimationClip::Property;

struct PropertyName {
    std::string_view name;
    Property property;
};

// Maps the property names used in clip files to curve properties. "color.a" and "alpha" are two
// spellings of the same channel.
constexpr std::array<PropertyName, 14> PROPERTY_NAMES = {{
    {"localPosition.x", Property::LocalPositionX},
    {"localPosition.y", Property::LocalPositionY},
    {"localPosition.z", Property::LocalPositionZ},
    {"localScale.x", Property::LocalScaleX},
    {"localScale.y", Property::LocalScaleY},
    {"localScale.z", Property::LocalScaleZ},
    {"localEulerAngles.z", Property::RotationZ},
    {"color.r", Property::ColorR},
    {"color.g", Property::ColorG},
    {"color.b", Property::ColorB},
    {"color.a", Property::ColorA},
    {"alpha", Property::ColorA},
    {"active", Property::Active},
}};

bool ParseProperty(std::string_view name, Property& out) {
    for (const PropertyName& p : PROPERTY_NAMES)
        if (p.name == name) {
            out = p.property;
            return true;
        }
    return false;
}

// Reads the whole colour, replaces one channel and writes it back, so separate curves can drive
// separate channels without undoing each other. An object with no colour target is left alone.
void SetColorChannel(GameObject* go, Property property, float value) {
    auto* target = go->GetComponent<IColorTarget>();
    if (!target) return;
    Color c = target->GetColor();
    switch (property) {
        case Property::ColorR:
            c.r = value;
            break;
        case Property::ColorG:
            c.g = value;
            break;
        case Property::ColorB:
            c.b = value;
            break;
        default:
            c.a = value;
            break;
    }
    target->SetColor(c);
}

// Nullptr with `error` set when the document is not a clip.
std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& doc, std::string& error) {
    using nlohmann::json;
    using Curve = AnimationClip::Curve;
    using Key = AnimationClip::Key;
    // Stores the reason and returns a null clip, so each failed check can leave in one statement.
    auto fail = [&error](std::string why) {
        error = std::move(why);
        return std::shared_ptr<AnimationClip>();
    };
    auto clip = std::make_shared<AnimationClip>();
    clip->loop = doc.value("loop", false);
    // Latest time seen in any key or event, used as the length when the document gives none.
    float last = 0.0f;

    // A missing list counts as empty, so a clip may consist of events alone; a value of another
    // type is an error.
    const json& curves = doc.contains("curves") ? doc["curves"] : json::array();
    if (!curves.is_array()) return fail("\"curves\" is not a list");
    for (const json& c : curves) {
        if (!c.is_object() || !c.contains("property") || !c["property"].is_string())
            return fail("a curve has no property");
        Curve curve;
        curve.path = c.value("path", std::string());
        std::string property = c["property"];
        if (!ParseProperty(property, curve.property)) return fail("unknown property \"" + property + "\"");
        const json& keys = c.contains("keys") ? c["keys"] : json();
        if (!keys.is_array() || keys.empty()) return fail("curve " + property + " has no keys");
        for (const json& k : keys) {
            if (!k.is_array() || k.size() < 2 || !k[0].is_number() || !k[1].is_number())
                return fail("curve " + property + " has a key that is not [time, value]");
            // A key is [time, value] or [time, value, ease]. The ease shapes the stretch from this
            // key to the next and is linear when left out.
            Key key{k[0].get<float>(), k[1].get<float>(), Ease::Linear};
            if (k.size() > 2 && (!k[2].is_string() || !ParseEase(k[2].get<std::string>(), key.ease)))
                return fail("curve " + property + " has an unknown ease");
            curve.keys.push_back(key);
            last = std::max(last, key.time);
        }
        // Evaluate searches the keys by time, so they must ascend. The stable sort keeps keys of
        // equal time in file order, which lets two of them describe a sudden jump.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        clip->curves.push_back(std::move(curve));
    }

    const json& events = doc.contains("events") ? doc["events"] : json::array();
    if (!events.is_array()) return fail("\"events\" is not a list");
    for (const json& e : events) {
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
            !e["function"].is_string())
            return fail("an event needs a time and a function");
        clip->events.push_back({e["time"].get<float>(), e["function"].get<std::string>()});
        last = std::max(last, clip->events.back().time);
    }
    // Events that share a time keep their order in the file.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    // With the last key at 0.5 and an event at 0.8 the length is 0.8, unless the document states
    // its own. A negative length becomes 0.
    clip->length = std::max(0.0f, doc.value("length", last));
    return clip;
}

}  // namespace

float AnimationClip::Curve::Evaluate(float time) const {
    // A curve without keys gives 0. Outside the keyed range the nearest end value holds, which
    // also settles a curve with a single key.
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than `time`. The checks above rule out both ends, so there is a
    // key on each side, and their times differ, which keeps the division below from being by zero.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    // The active flag does not blend: with keys (0, 1) and (1, 0) it stays 1 until time 1.
    if (property == Property::Active) return a.value;
    // For linear keys (1, 10) and (3, 20) at time 2.5, `u` is 0.75 and the result is 17.5.
    float u = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * EaseEvaluate(a.ease, u);
}

// Curves are applied in order, so the later of two curves on the same property and object wins. An
// empty path means the root itself.
void AnimationClip::Sample(GameObject* root, float time) const {
    if (!root) return;
    for (const Curve& curve : curves) {
        GameObject* go = root;
        if (!curve.path.empty()) {
            Transform* t = root->transform()->Find(curve.path);
            // A path that leads to no child skips just this curve; the others still apply.
            if (!t) continue;
            go = t->gameObject();
        }
        float v = curve.Evaluate(time);
        Transform* t = go->transform();
        switch (curve.property) {
            case Property::LocalPositionX:
                t->localPosition.x = v;
                break;
            case Property::LocalPositionY:
                t->localPosition.y = v;
                break;
            case Property::LocalPositionZ:
                t->localPosition.z = v;
                break;
            case Property::LocalScaleX:
                t->localScale.x = v;
                break;
            case Property::LocalScaleY:
                t->localScale.y = v;
                break;
            case Property::LocalScaleZ:
                t->localScale.z = v;
                break;
            case Property::RotationZ:
                t->localEulerAngles.z = v;
                break;
            case Property::ColorR:
            case Property::ColorG:
            case Property::ColorB:
            case Property::ColorA:
                SetColorChannel(go, curve.property, v);
                break;
            case Property::Active:
                // Values above 0.5 mean active. SetActive is called only on a change, so sampling
                // the same state again does not repeat the switch.
                if (go->activeSelf() != (v > 0.5f)) go->SetActive(v > 0.5f);
                break;
        }
    }
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, const std::string& source) {
    std::string error;
    std::shared_ptr<AnimationClip> clip;
    // Parsing runs with exceptions off, so malformed text yields a discarded document instead of a
    // throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
    } else {
        // Reading a field of the wrong type, such as a text for "loop", still throws. Catching it
        // here turns it into the same logged failure as the explicit checks.
        try {
            clip = ParseClip(doc, error);
        } catch (const nlohmann::json::exception& e) {
            error = e.what();
        }
    }
    if (!clip) Log::Write("AnimationClip : cannot read " + source + ": " + error);
    return clip;
}

// Must run before the first ".anim.json" file is loaded, because this is what ties that ending to
// the parser.
void AnimationClip::RegisterLoader() {
    Resources::RegisterLoader(".anim.json", [](const std::string& file, const Resources::Bytes& bytes) {
        // The view borrows the loader's bytes without copying, which is enough because parsing
        // finishes within this call.
        std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return std::shared_ptr<Asset>(FromJson(text, file));
    });
}

}  // namespace engine
