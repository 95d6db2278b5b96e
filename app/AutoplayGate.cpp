/*
 * Answers the agreement dialog and the real-name pages with clicks and typed text. Run takes the
 * agreement first and then RealName, which deals with the topmost notice before the form below it.
 * The form is filled by a small state machine in step_ that moves on only when a click was taken
 * or a field has focus, so a missed action is tried again in a later frame. Clicks go through
 * Press, which holds back until the control has stopped moving.
 */
#include "app/AutoplayGate.h"

#include "app/MadeUpIdentity.h"
#include "compliance/UIRealName.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "screens/UILoading.h"
#include "screens/UIPage.h"
#include "tween/TweenPosition.h"
#include "tween/TweenScale.h"

namespace gyre {
namespace {

constexpr int kAdultAge = 30;
constexpr int kMinorAge = 12;

// A null page counts as not up, so callers can pass get() unchecked.
bool Up(const UIPage* page) { return page && page->object().activeInHierarchy() && page->State(); }

template <class T>
bool Up(const platform::Ref<T>& part) {
    return part && part->object().activeInHierarchy() && part->State();
}

// The control at `path` below `root`, as a rectangle a finger can press.
platform::ui::RectTransform* Control(const platform::SceneObject& root, std::string_view path) {
    platform::SceneObject* found = root.Find(path);
    return found ? found->Get<platform::ui::RectTransform>() : nullptr;
}

const platform::ui::RectTransform* Field(const platform::ui::InputField& field) {
    return field.object().Get<platform::ui::RectTransform>();
}

}  // namespace

// The first call for a control only records it and returns false; the click needs a second call
// that finds it in the same place. The size is compared as well because a popup that scales about
// its middle keeps its centre still: growing from 100 to 140 pixels wide, it fails the 0.5 limit,
// and once it stays at 140 the click goes through.
bool AutoplayGate::Press(platform::World& world, AutoplayPointer& pointer,
                         const platform::ui::RectTransform* control) {
    if (!control || pointer.Busy()) return false;
    const platform::Vec2 at = control->LocalToScreen(control->rect().center());
    const platform::Vec2 size = control->LocalToScreen(control->rect().max()) - control->LocalToScreen(control->rect().min());
    const bool still = control == watched_ && glm::distance(at, watchedAt_) < 0.5f &&
                       glm::distance(size, watchedSize_) < 0.5f;
    // Recorded even when the control moved, so the next call compares with the latest frame. The
    // pointer is only compared, never followed, so it may outlast its control.
    watched_ = control;
    watchedAt_ = at;
    watchedSize_ = size;
    return still && pointer.Click(world, *control);
}

bool AutoplayGate::Press(platform::World& world, AutoplayPointer& pointer, const platform::SceneObject& root,
                         std::string_view path) {
    return Press(world, pointer, Control(root, path));
}

bool AutoplayGate::Run(platform::World& world, AutoplayPointer& pointer) {
    // The frame is claimed even when the click is held back, which keeps the fight from starting
    // behind the dialog.
    if (UILoading* loading = UILoading::Current(); loading && Up(loading->privacyDialog.get())) {
        Press(world, pointer, loading->privacyDialog->object(), "Panel/Agree");
        return true;
    }
    return RealName(world, pointer);
}

bool AutoplayGate::RealName(platform::World& world, AutoplayPointer& pointer) {
    UIRealName* rn = UIRealName::Current();
    if (!rn) return false;
    // The exit notice first: it lies over everything and its button ends the run.
    if (Up(rn->exitGamePopupPage.get())) {
        Press(world, pointer, rn->exitGamePopupPage->object(), "Panel/Exit");
        return true;
    }
    if (Up(rn->reminderPopupPage.get())) {
        Press(world, pointer, rn->reminderPopupPage->object(), "Panel/OK");
        return true;
    }
    // With the form gone this gate lets play go on, and the next time it appears it is filled from
    // the name again.
    if (!Up(rn->inputPage.get())) {
        step_ = Step::ClickName;
        return false;
    }
    if (pointer.Busy()) return true;
    // Either notice means the form was not accepted, so filling starts over from the name. The
    // step is reset in each frame the notice is up, whether or not the click was taken.
    for (const platform::Ref<TweenScale>* notice : {&rn->idErrorPopupArea, &rn->notAdultPopupArea}) {
        if (Up(*notice)) {
            Press(world, pointer, (*notice)->object(), "OK");
            step_ = Step::ClickName;
            return true;
        }
    }
    // The page is up but its form is not ready: wait, still holding the frame.
    if (!rn->inputArea || !rn->inputArea->State() || !rn->nameTextField || !rn->idTextField) return true;
    switch (step_) {
        case Step::ClickName:
            if (Press(world, pointer, Field(*rn->nameTextField))) step_ = Step::TypeName;
            break;
        case Step::TypeName:
            // The text event names no field, so focus is checked first. Without focus the step
            // goes back to the click instead of sending the name elsewhere.
            if (rn->nameTextField->isFocused()) {
                platform::Input::Current().Push(platform::InputEvent::Text(MadeUpIdentity::kName));
                step_ = Step::ClickId;
            } else {
                step_ = Step::ClickName;
            }
            break;
        case Step::ClickId:
            if (Press(world, pointer, Field(*rn->idTextField))) step_ = Step::TypeId;
            break;
        case Step::TypeId:
            if (rn->idTextField->isFocused()) {
                // The number is made from the wanted age and the current local time: 12 with minor
                // set, otherwise 30.
                const std::string id = MadeUpIdentity::Number(minor ? kMinorAge : kAdultAge, platform::LocalClock::Now());
                platform::Input::Current().Push(platform::InputEvent::Text(id));
                step_ = Step::Submit;
            } else {
                step_ = Step::ClickId;
            }
            break;
        case Step::Submit:
            // Only a click that was taken ends the round. If the form is still up afterwards, it
            // is filled in again from the start.
            if (Press(world, pointer, rn->inputArea->object(), "Submit")) {
                platform::Log::Info(std::string("autoplay: real-name form sent for a made-up ") +
                                    (minor ? "minor" : "adult"));
                step_ = Step::ClickName;
            }
            break;
    }
    return true;
}

}  // namespace gyre
