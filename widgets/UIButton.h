#pragma once
// A touch surface that raises one event per kind of pointer action, gives haptic feedback and
// plays a click sound when pressed, and can be pressed from a keyboard key too.
#include <optional>
#include <string>

#include "audio/AudioData.h"
#include "platform/content/Event.h"
#include "platform/content/Record.h"
#include "platform/haptics/HapticType.h"
#include "platform/input/Key.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "widgets/HapticTypeNames.h"

namespace gyre {

class UIButton : public platform::Component,
                 public platform::ui::PointerEnterHandler,
                 public platform::ui::PointerExitHandler,
                 public platform::ui::PointerDownHandler,
                 public platform::ui::PointerUpHandler,
                 public platform::ui::PointerClickHandler,
                 public platform::ui::PointerMoveHandler {
public:
    platform::Event PointerEnter;
    platform::Event PointerExit;
    platform::Event PointerDown;
    platform::Event PointerUp;
    platform::Event PointerClick;
    platform::Event PointerClickDouble;
    platform::Event PointerMove;
    platform::RecordRef<AudioData> audioClick;
    platform::HapticType hapticType = platform::HapticType::None;
    std::string altKey;  // a key name ("Space", "Escape", "A"); empty for none

    void Reflect(platform::FieldVisitor& v) override;

    // Event data is nullptr when the call comes from `altKey`.
    void OnPointerEnter(const platform::ui::PointerEvent* event) override;
    void OnPointerExit(const platform::ui::PointerEvent* event) override;
    void OnPointerDown(const platform::ui::PointerEvent* event) override;
    void OnPointerUp(const platform::ui::PointerEvent* event) override;
    void OnPointerClick(const platform::ui::PointerEvent* event) override;
    void OnMove(const platform::ui::PointerEvent* event) override;

protected:
    void Create() override;
    void Update() override;

private:
    std::optional<platform::Key> key_;
};

}  // namespace gyre
