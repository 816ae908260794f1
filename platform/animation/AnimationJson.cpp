// Reading clips and controllers from JSON (the formats are described beside
// AnimationClip::FromJson and AnimatorController::FromJson).

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/io/JsonValue.h"

namespace Engine {
namespace {

constexpr int kClipFormat = 1;
constexpr int kControllerFormat = 1;

// Puts the value's path in front of the message, so that the author of a file can find the member
// it speaks of.
Error At(const JsonValue& v, const std::string& message) {
    return Error("JSON \"" + v.Path() + "\": " + message);
}

// Formats a number for messages. std::to_string gives six decimals, so 1.5 arrives as "1.500000"
// and is cut to "1.5"; 100 arrives as "100.000000", where the cut stops at the point, which is
// then dropped, leaving "100". Anything that rounds to zero at six decimals prints as "0" or "-0".
std::string Number(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The one member serves as both the mark of the file's kind and its format number: a file without
// it is taken for another kind. Formats from 1 up to `supported` pass, so raising a constant above
// makes the newer number acceptable while the older ones still load.
Status CheckFormat(const JsonValue& root, std::string_view member, int supported) {
    if (!root.IsObject()) return At(root, "expected an object");
    if (!root.Has(member))
        return Error("not a file of this kind: member \"" + std::string(member) + "\" is missing");
    ENGINE_TRY(std::int32_t format, root.GetInt32(member));
    if (format < 1 || format > supported) {
        return Error("format " + std::to_string(format) + " is not supported (this build reads up to " +
                     std::to_string(supported) + ")");
    }
    return {};
}

// The fallback stands in for an absent member only. One that is present goes through AsString, and
// an error from there is returned rather than hidden by the fallback.
Result<std::string> OptionalString(const JsonValue& object, std::string_view member, std::string fallback) {
    if (auto v = object.Find(member)) return v->AsString();
    return fallback;
}

// The range checks of the callers rely on this: every ordered comparison with NaN is false, so a
// NaN frame rate, for example, would slip through a test such as `fps <= 0`.
Result<double> FiniteNumber(const JsonValue& v) {
    ENGINE_TRY(double d, v.AsDouble());
    if (!std::isfinite(d)) return At(v, "expected a finite number");
    return d;
}

// A tangent: a number, or "Infinity" / "-Infinity" for a step.
Result<float> Tangent(const JsonValue& v) {
    if (v.IsString()) {
        ENGINE_TRY(std::string s, v.AsString());
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        return At(v, "expected a number, \"Infinity\" or \"-Infinity\"");
    }
    ENGINE_TRY(double d, FiniteNumber(v));
    return static_cast<float>(d);
}

// Works in two passes. The first reads the keys and notes which of them bring their own tangents;
// the second fills in the others from the curve's interpolation. They cannot be merged as they
// stand, since an outgoing tangent needs the key that follows.
Result<AnimationCurve> ReadCurve(const JsonValue& curve) {
    ENGINE_TRY(std::string interpolation, OptionalString(curve, "interpolation", "linear"));
    if (interpolation != "linear" && interpolation != "smooth" && interpolation != "constant") {
        return At(curve, "unknown interpolation \"" + interpolation + "\" (linear, smooth or constant)");
    }
    ENGINE_TRY(JsonValue keys, curve.GetArray("keys"));
    if (keys.Size() == 0) return At(keys, "a curve needs at least one key");
    std::vector<Keyframe> frames;
    std::vector<bool> explicitTangents;
    for (JsonValue key : keys.Elements()) {
        ENGINE_TRY(JsonValue parts, key.AsArray());
        // Tangents come as a pair or not at all, so three parts are refused.
        if (parts.Size() != 2 && parts.Size() != 4) {
            return At(key, "a key is [time, value] or [time, value, inTangent, outTangent]");
        }
        Keyframe k;
        ENGINE_TRY(JsonValue timeValue, parts.At(0));
        ENGINE_TRY(double time, FiniteNumber(timeValue));
        ENGINE_TRY(JsonValue valueValue, parts.At(1));
        ENGINE_TRY(double value, FiniteNumber(valueValue));
        if (time < 0) return At(key, "key time " + Number(time) + " is before 0");
        if (!frames.empty() && time <= frames.back().time) {
            return At(key, "key time " + Number(time) + " is not after the previous key's " +
                               Number(frames.back().time));
        }
        k.time = static_cast<float>(time);
        k.value = static_cast<float>(value);
        if (parts.Size() == 4) {
            ENGINE_TRY(JsonValue inValue, parts.At(2));
            ENGINE_TRY(k.inTangent, Tangent(inValue));
            ENGINE_TRY(JsonValue outValue, parts.At(3));
            ENGINE_TRY(k.outTangent, Tangent(outValue));
        }
        frames.push_back(k);
        // Runs parallel to `frames`: index i in both speaks of the same key.
        explicitTangents.push_back(parts.Size() == 4);
    }
    const std::size_t n = frames.size();
    auto slope = [&](std::size_t a, std::size_t b) {
        return (frames[b].value - frames[a].value) / (frames[b].time - frames[a].time);
    };
    for (std::size_t i = 0; i < n; ++i) {
        // Tangents given in the file win over the interpolation, so one curve can mix hand-set
        // keys with computed ones.
        if (explicitTangents[i]) continue;
        Keyframe& k = frames[i];
        if (interpolation == "constant") {
            // An infinite tangent is the mark of a step, the same value that Tangent returns for
            // "Infinity".
            k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
        } else if (interpolation == "linear") {
            // Each side follows its own neighbour. For keys (0, 0), (1, 2), (3, 2) the middle key
            // gets 2 / 1 = 2 coming in and 0 / 2 = 0 going out. The first key has nothing before
            // it and the last nothing after it, so those sides are 0, as are both sides of a lone
            // key.
            k.inTangent = i > 0 ? slope(i - 1, i) : 0;
            k.outTangent = i + 1 < n ? slope(i, i + 1) : 0;
        } else {  // smooth: flat at the ends, the neighbours' chord in between
            // With the same three keys the middle one gets (2 - 0) / (3 - 0), about 0.67, on both
            // sides, so the curve passes through it without a corner.
            k.inTangent = k.outTangent = (i > 0 && i + 1 < n) ? slope(i - 1, i + 1) : 0;
        }
    }
    return AnimationCurve(std::move(frames));
}

// `length` is the clip's length once its curves are in place. It is both the meaning of "end" and
// the upper bound for a numeric time, and a time of exactly 0 or exactly `length` is allowed.
Result<AnimationEvent> ReadEvent(const JsonValue& e, double length) {
    if (!e.IsObject()) return At(e, "expected an object");
    AnimationEvent event;
    ENGINE_TRY(JsonValue time, e.Get("time"));
    if (time.IsString()) {
        ENGINE_TRY(std::string s, time.AsString());
        if (s != "end") return At(time, "expected a number or \"end\"");
        // The word becomes a plain number here; the event keeps no memory of having been tied to
        // the end.
        event.time = length;
    } else {
        ENGINE_TRY(event.time, FiniteNumber(time));
    }
    if (event.time < 0 || event.time > length) {
        return At(time, "event time " + Number(event.time) + " lies outside the clip (0 to " +
                            Number(length) + ")");
    }
    // Only an empty name is refused. Whether a component answers to the name is not known here;
    // AnimationEvents::Dispatch warns about that when the event runs.
    ENGINE_TRY(event.functionName, e.GetString("function"));
    if (event.functionName.empty()) return At(e, "an event needs a function name");
    // The three parameters are independent and may all be present. An absent one keeps the default
    // from AnimationEvent (0 or an empty string), and that default is what a member taking this
    // kind of parameter receives.
    if (auto v = e.Find("int")) {
        ENGINE_TRY(event.intParameter, v->AsInt32());
    }
    if (auto v = e.Find("float")) {
        ENGINE_TRY(double f, FiniteNumber(*v));
        event.floatParameter = static_cast<float>(f);
    }
    if (auto v = e.Find("string")) {
        ENGINE_TRY(event.stringParameter, v->AsString());
    }
    return event;
}

// Builds the clip in an order that matters: the stated length is read first so the curves can be
// checked against it, it is applied after the curves, and the events come last because they are
// checked against the final length. On an error the half-built clip is dropped and only the error
// is returned. The format member is not looked at here, as a clip nested in another file has none
// to show.
Result<AnimationClipPtr> ReadClip(const JsonValue& root, std::string_view defaultName) {
    if (!root.IsObject()) return At(root, "expected an object");
    ENGINE_TRY(std::string name, OptionalString(root, "name", std::string(defaultName)));
    // AnimationClip::FromJson passes an empty default, so a clip file must name itself; a clip
    // written inside a controller state falls back on the state's name.
    if (name.empty()) return At(root, "a clip needs a name");
    auto clip = std::make_shared<AnimationClip>(name);
    if (auto v = root.Find("wrapMode")) {
        ENGINE_TRY(std::string mode, v->AsString());
        WrapMode wrap;
        if (!WrapModeFromName(mode, wrap)) {
            return At(*v, "unknown wrap mode \"" + mode + "\" (Once, Loop, PingPong or ClampForever)");
        }
        clip->SetWrapMode(wrap);
    }
    if (auto v = root.Find("frameRate")) {
        ENGINE_TRY(double fps, FiniteNumber(*v));
        if (fps <= 0) return At(*v, "the frame rate must be above 0");
        clip->SetFrameRate(static_cast<float>(fps));
    }
    // Empty means that the file states no length, which differs from a stated length of 0: with 0,
    // a key at 1 s is refused below.
    std::optional<double> length;
    if (auto v = root.Find("length")) {
        ENGINE_TRY(double l, FiniteNumber(*v));
        if (l < 0) return At(*v, "the length must be at least 0");
        length = l;
    }
    if (auto curves = root.Find("curves")) {
        ENGINE_TRY(JsonValue list, curves->AsArray());
        for (JsonValue c : list.Elements()) {
            if (!c.IsObject()) return At(c, "expected an object");
            ENGINE_TRY(std::string path, OptionalString(c, "path", ""));
            ENGINE_TRY(std::string type, c.GetString("type"));
            ENGINE_TRY(std::string property, c.GetString("property"));
            if (type.empty() || property.empty()) return At(c, "a curve needs a type and a property");
            // Path, type and property together identify a curve. The same property may appear
            // again under another path, but the same three twice is an error.
            for (const AnimationCurveBinding& b : clip->Curves()) {
                if (b.path == path && b.type == type && b.property == property) {
                    return At(c, "a second curve for \"" + path + "\" " + type + "." + property);
                }
            }
            ENGINE_TRY(AnimationCurve curve, ReadCurve(c));
            // The slack absorbs the rounding of key times to float: 0.1 as a float is about
            // 0.1000000015, so without it a key at 0.1 would be refused in a clip of length 0.1.
            // Looking at the last key is enough, as ReadCurve refuses a key that goes back in
            // time.
            if (length && curve.Keys().back().time > *length + 1e-6) {
                return At(c, "a key at " + Number(curve.Keys().back().time) +
                                 " lies past the clip's length " + Number(*length));
            }
            // The strings are given away only now, after the last message that quotes them.
            clip->SetCurve(std::move(path), std::move(type), std::move(property), std::move(curve));
        }
    }
    // Must come before the events, which are measured against what clip->Length() returns below.
    if (length) clip->SetLength(*length);
    if (auto events = root.Find("events")) {
        ENGINE_TRY(JsonValue list, events->AsArray());
        // Events may not stretch an automatic length: "end" must mean the last key.
        const double keyLength = clip->Length();
        for (JsonValue e : list.Elements()) {
            ENGINE_TRY(AnimationEvent event, ReadEvent(e, keyLength));
            clip->AddEvent(std::move(event));
        }
    }
    return AnimationClipPtr(std::move(clip));
}

// Pairs the spelling used in files with its enum value; the tables below are searched by ReadName.
template <class E>
struct Named {
    std::string_view name;
    E value;
};

// Compares exactly, so "float" does not match "Float". The accepted names are collected while
// searching; when the loop ends without a match the list is complete, and the message can offer,
// say, "Float, Int, Bool, Trigger". `what` serves only that message. The array is taken by
// reference so that its size N is deduced, and a new table row needs no other change here.
template <class E, std::size_t N>
Result<E> ReadName(const JsonValue& v, const Named<E> (&names)[N], std::string_view what) {
    ENGINE_TRY(std::string text, v.AsString());
    std::string list;
    for (const auto& n : names) {
        if (n.name == text) return n.value;
        list += (list.empty() ? "" : ", ") + std::string(n.name);
    }
    return At(v, "unknown " + std::string(what) + " \"" + text + "\" (" + list + ")");
}

constexpr Named<AnimatorParameterType> kParameterTypes[] = {{"Float", AnimatorParameterType::Float},
                                                            {"Int", AnimatorParameterType::Int},
                                                            {"Bool", AnimatorParameterType::Bool},
                                                            {"Trigger", AnimatorParameterType::Trigger}};
constexpr Named<AnimatorConditionMode> kConditionModes[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};

// Adds parameters and states before the default state and the transitions, which refer to them by
// name. The first error ends the reading, and the partly filled controller is dropped with it.
Result<AnimatorControllerPtr> ReadController(const JsonValue& root, std::string_view origin,
                                             const AnimationClip::Resolver& clips) {
    ENGINE_TRY_STATUS(CheckFormat(root, "animatorController", kControllerFormat));
    ENGINE_TRY(std::string name, OptionalString(root, "name", std::string(origin)));
    auto controller = std::make_shared<AnimatorController>(name);
    // The controller's own methods know nothing of JSON, so their errors carry no position. This
    // wraps such an error with the path of the element being read and lets success through
    // unchanged.
    auto in = [](const JsonValue& v, Status s) -> Status {
        if (!s) return At(v, s.GetError().Message());
        return {};
    };

    if (auto parameters = root.Find("parameters")) {
        ENGINE_TRY(JsonValue list, parameters->AsArray());
        for (JsonValue p : list.Elements()) {
            if (!p.IsObject()) return At(p, "expected an object");
            ENGINE_TRY(std::string pname, p.GetString("name"));
            ENGINE_TRY(JsonValue typeValue, p.Get("type"));
            ENGINE_TRY(AnimatorParameterType type, ReadName(typeValue, kParameterTypes, "parameter type"));
            double value = 0;
            if (auto d = p.Find("default")) {
                // All defaults travel as one double, whatever the parameter's type: true becomes 1
                // and false 0. Whether the value suits the type is not compared here.
                if (d->IsBool()) {
                    ENGINE_TRY(bool b, d->AsBool());
                    value = b ? 1 : 0;
                } else {
                    ENGINE_TRY(value, FiniteNumber(*d));
                }
            }
            ENGINE_TRY_STATUS(in(p, controller->AddParameter(std::move(pname), type, value)));
        }
    }

    ENGINE_TRY(JsonValue states, root.GetArray("states"));
    if (states.Size() == 0) return At(states, "a controller needs at least one state");
    for (JsonValue s : states.Elements()) {
        if (!s.IsObject()) return At(s, "expected an object");
        ENGINE_TRY(std::string sname, s.GetString("name"));
        // Stays null for a state without a "clip" member, and is passed on like that. A key that
        // leads to no clip is an error instead, so a misspelt key does not turn into an empty
        // state.
        AnimationClipPtr clip;
        if (auto c = s.Find("clip")) {
            if (c->IsString()) {
                ENGINE_TRY(std::string key, c->AsString());
                // The caller's resolver, when given, replaces the general one entirely; a key it
                // does not know is not tried again with AnimationClip::Resolve.
                clip = clips ? clips(key) : AnimationClip::Resolve(key);
                if (!clip) return At(*c, "unknown animation clip \"" + key + "\"");
            } else {
                // An object is a clip written in place. It needs no format member, and takes the
                // state's name unless it has its own, which is why `sname` may be moved from only
                // further down.
                ENGINE_TRY(clip, ReadClip(*c, sname));
            }
        }
        double speed = 1;
        if (auto v = s.Find("speed")) {
            ENGINE_TRY(speed, FiniteNumber(*v));
        }
        ENGINE_TRY_STATUS(in(s, controller->AddState(std::move(sname), std::move(clip), speed)));
    }
    if (auto d = root.Find("defaultState")) {
        ENGINE_TRY(std::string state, d->AsString());
        ENGINE_TRY_STATUS(in(*d, controller->SetDefaultState(state)));
    }

    if (auto transitions = root.Find("transitions")) {
        ENGINE_TRY(JsonValue list, transitions->AsArray());
        for (JsonValue t : list.Elements()) {
            if (!t.IsObject()) return At(t, "expected an object");
            // Made anew for each transition, so members absent from the file keep the defaults of
            // the struct and nothing carries over from the transition before.
            AnimatorTransitionSpec spec;
            ENGINE_TRY(spec.from, OptionalString(t, "from", ""));
            ENGINE_TRY(spec.to, t.GetString("to"));
            if (auto e = t.Find("exitTime")) {
                ENGINE_TRY(double exit, FiniteNumber(*e));
                spec.exitTime = exit;
            }
            if (auto self = t.Find("canTransitionToSelf")) {
                ENGINE_TRY(spec.canTransitionToSelf, self->AsBool());
            }
            if (auto conditions = t.Find("conditions")) {
                ENGINE_TRY(JsonValue cl, conditions->AsArray());
                for (JsonValue c : cl.Elements()) {
                    if (!c.IsObject()) return At(c, "expected an object");
                    AnimatorCondition condition;
                    ENGINE_TRY(condition.parameter, c.GetString("parameter"));
                    ENGINE_TRY(JsonValue modeValue, c.Get("mode"));
                    ENGINE_TRY(condition.mode, ReadName(modeValue, kConditionModes, "condition mode"));
                    // Optional for every mode: without it the condition keeps the struct's default
                    // threshold, and no check ties the two together here.
                    if (auto th = c.Find("threshold")) {
                        ENGINE_TRY(condition.threshold, FiniteNumber(*th));
                    }
                    spec.conditions.push_back(std::move(condition));
                }
            }
            ENGINE_TRY_STATUS(in(t, controller->AddTransition(spec)));
        }
    }
    return AnimatorControllerPtr(std::move(controller));
}

}  // namespace

// Parses, checks the format, then reads the clip. Each of the three can fail, and each error gets
// the same context, so a message names the origin whichever step it came from. The origin is used
// for messages only and never becomes the clip's name.
Result<AnimationClipPtr> AnimationClip::FromJson(std::string_view text, std::string_view origin) {
    const std::string context = "animation clip " + std::string(origin);
    Result<JsonValue> root = JsonValue::Parse(text);
    if (!root) return root.GetError().WithContext(context);
    if (Status s = CheckFormat(*root, "animationClip", kClipFormat); !s)
        return s.GetError().WithContext(context);
    Result<AnimationClipPtr> clip = ReadClip(*root, "");
    if (!clip) return clip.GetError().WithContext(context);
    return clip;
}

// For a clip embedded in a larger document that is already parsed: there is no format check, and
// the caller can supply a name for a clip that has none.
Result<AnimationClipPtr> AnimationClip::FromJsonValue(const JsonValue& value, std::string_view origin,
                                                      std::string_view defaultName) {
    Result<AnimationClipPtr> clip = ReadClip(value, defaultName);
    if (!clip) return clip.GetError().WithContext("animation clip " + std::string(origin));
    return clip;
}

// Unlike a clip file, a controller without a name is called after its origin. The format check
// sits inside ReadController, so its errors pick up the context here together with the rest.
Result<AnimatorControllerPtr> AnimatorController::FromJson(std::string_view text, std::string_view origin,
                                                           const AnimationClip::Resolver& clips) {
    const std::string context = "animator controller " + std::string(origin);
    Result<JsonValue> root = JsonValue::Parse(text);
    if (!root) return root.GetError().WithContext(context);
    Result<AnimatorControllerPtr> controller = ReadController(*root, origin, clips);
    if (!controller) return controller.GetError().WithContext(context);
    return controller;
}

}  // namespace Engine
