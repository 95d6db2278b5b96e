/*
 * Builds a table of makers, one per animating tween, that hide the tween's type behind plain
 * functions. AnimatingMembers lists the rows, and Row turns a tween type and its target type into
 * a maker. When called with a world, the maker creates the object and target, lets Wire fill in
 * the tween and the probe, applies the caller's own settings and then activates the object. The
 * probe owns none of these, so it may be used only while its object lives.
 */
#pragma once
// One handle over any animating tween member, so the rules they share can be checked in tables
// across the members: each probe makes its member on a fresh object with the target it drives,
// with linear eases, one-second times and the values `in` and `out` on every component, and
// reads (or sets by hand) the first component of the target's value.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/math/Rotation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tween/TweenAlpha.h"
#include "tween/TweenAudioPitch.h"
#include "tween/TweenAudioVolume.h"
#include "tween/TweenColor.h"
#include "tween/TweenMPB.h"
#include "tween/TweenOutlineWidth.h"
#include "tween/TweenPPVWeight.h"
#include "tween/TweenPosition.h"
#include "tween/TweenRotation.h"
#include "tween/TweenScale.h"

namespace gyre::testing {

// `State` requests a state and `state` reads the current one. The functions and pointers refer to
// live components, so none may be used after the object is destroyed.
struct TweenProbe {
    std::string member;
    float in = 1, out = 0;
    platform::SceneObject* object = nullptr;
    std::function<void()> In, Out, ForceIn;
    std::function<void(bool)> State, ForceSetState;
    std::function<bool()> state;
    std::function<float()> read;
    // Writes to the target directly, without the tween knowing, so a test can see whether the
    // tween writes again.
    std::function<void(float)> poke;
    platform::Event* onInComplete = nullptr;
    platform::Event* onOutComplete = nullptr;
};

// Spreads one number over all components of a tween's value type, so a single pair of in and out
// values serves floats, colours and vectors.
template <class V>
V Uniform(float f) {
    // Branches that do not apply are discarded at compile time, so V(f) has to exist only for
    // types other than float and Color. A colour of 0.5 gets 0.5 in its alpha too.
    if constexpr (std::is_same_v<V, float>) return f;
    else if constexpr (std::is_same_v<V, platform::Color>) return platform::Color{f, f, f, f};
    else return V(f);
}

// Sets the member up and wires the probe's calls to it.
template <class T>
TweenProbe Wire(std::string member, platform::SceneObject& object, T& tween, float in, float out, bool startState,
                std::function<float()> read, std::function<void(float)> poke) {
    using V = decltype(tween.valueIn);
    tween.valueIn = Uniform<V>(in);
    tween.valueOut = Uniform<V>(out);
    tween.easeIn = tween.easeOut = platform::Ease::Linear;
    tween.timeIn = tween.timeOut = 1;
    // Matters at the start step, so Wire has to be called while the object is still inactive.
    tween.startState = startState;
    TweenProbe p;
    p.member = std::move(member);
    p.in = in;
    p.out = out;
    p.object = &object;
    // The lambdas capture the tween by reference. It refers to the component itself, not to a
    // local of this function, so the calls stay valid after Wire returns.
    p.In = [&tween] { tween.In(); };
    p.Out = [&tween] { tween.Out(); };
    p.ForceIn = [&tween] { tween.ForceIn(); };
    p.State = [&tween](bool s) { tween.State(s); };
    p.ForceSetState = [&tween](bool s) { tween.ForceSetState(s); };
    p.state = [&tween] { return tween.State(); };
    p.read = std::move(read);
    p.poke = std::move(poke);
    // Addresses, not copies, so that listeners added through the probe are attached to the tween's
    // own events.
    p.onInComplete = &tween.onInComplete;
    p.onOutComplete = &tween.onOutComplete;
    return p;
}

// Makes one member, configured before its creation step runs (as content would be).
using ProbeMaker = std::function<TweenProbe(platform::World&, bool startState, std::function<void(platform::Component&)>)>;

// Holds the recipe and not a tween, so one row can make any number of independent probes, in
// different worlds or with different start states.
struct MemberRow {
    std::string name;
    ProbeMaker make;
};

// `get` and `set` reach the number that the tween drives on its target; they become the probe's
// `read` and `poke`.
template <class T, class Target>
MemberRow Row(std::string name, float in, float out, std::function<float(Target&)> get, std::function<void(Target&, float)> set) {
    // Everything is captured by copy, since the maker is called long after Row has returned.
    return {name, [=](platform::World& world, bool startState, std::function<void(platform::Component&)> configure) {
                platform::SceneObject& o = world.CreateObject(name);
                Target* target = nullptr;
                // An object already has its transform, so that one is used; any other target is
                // added as a component, before the tween.
                if constexpr (std::is_same_v<Target, platform::Transform>) target = &o.transform();
                else target = &o.Add<Target>();
                // Configured before creation: an inactive object holds the creation step back.
                o.SetActive(false);
                T& tween = o.Add<T>();
                // The pointer is copied into both lambdas, so they outlive this call and depend
                // only on the target component.
                TweenProbe p = Wire(name, o, tween, in, out, startState, [target, get] { return get(*target); },
                                    [target, set](float v) { set(*target, v); });
                // Runs after Wire so the caller can override its values, for example a different
                // ease. An empty function is skipped, since calling one would throw.
                if (configure) configure(tween);
                // Activation comes last, so the creation step sees the complete setup.
                o.SetActive(true);
                return p;
            }};
}

inline std::vector<MemberRow> AnimatingMembers() {
    using namespace platform;
    // In and out differ in every row, so a test can tell the two ends apart. Poking a position or
    // rotation sets the other two components to 0, and poking a scale sets them to 1.
    return {
        Row<TweenAlpha, ui::CanvasGroup>("TweenAlpha", 1, 0, [](ui::CanvasGroup& g) { return g.alpha; },
                                         [](ui::CanvasGroup& g, float v) { g.alpha = v; }),
        Row<TweenAudioPitch, AudioSource>("TweenAudioPitch", 2, 1, [](AudioSource& s) { return s.pitch(); },
                                          [](AudioSource& s, float v) { s.pitch(v); }),
        Row<TweenAudioVolume, AudioSource>("TweenAudioVolume", 1, 0.2f, [](AudioSource& s) { return s.volume(); },
                                           [](AudioSource& s, float v) { s.volume(v); }),
        Row<TweenColor, ui::Image>("TweenColor", 1, 0.5f, [](ui::Image& i) { return i.color.r; },
                                   [](ui::Image& i, float v) { i.color.r = v; }),
        Row<TweenMPB, MeshRenderer>("TweenMPB", 1, 0, [](MeshRenderer& r) { return r.GetPropertyBlock().color.r; },
                                    [](MeshRenderer& r, float v) {
                                        // Works on a copy of the whole block and hands it back, so
                                        // the other properties and colour channels keep their
                                        // values.
                                        auto block = r.GetPropertyBlock();
                                        block.color.r = v;
                                        r.SetPropertyBlock(block);
                                    }),
        Row<TweenOutlineWidth, Outline>("TweenOutlineWidth", 8, 2, [](Outline& o) { return o.width; },
                                        [](Outline& o, float v) { o.width = v; }),
        Row<TweenPPVWeight, PostProcessVolume>("TweenPPVWeight", 1, 0, [](PostProcessVolume& p) { return p.weight; },
                                               [](PostProcessVolume& p, float v) { p.weight = v; }),
        Row<TweenPosition, Transform>("TweenPosition", 4, -2, [](Transform& t) { return t.localPosition().x; },
                                      [](Transform& t, float v) { t.localPosition({v, 0, 0}); }),
        Row<TweenRotation, Transform>("TweenRotation", 50, 10, [](Transform& t) { return EulerAngles(t.localRotation()).x; },
                                      [](Transform& t, float v) { t.localRotation(Euler(v, 0, 0)); }),
        Row<TweenScale, Transform>("TweenScale", 3, 1, [](Transform& t) { return t.localScale().x; },
                                   [](Transform& t, float v) { t.localScale({v, 1, 1}); }),
    };
}

}  // namespace gyre::testing
