#pragma once
// A queue of short messages that rise and fade over the in-level page as a stack: each new tip
// enters at the first slot and pushes the shown ones a slot further, until they leave at the
// last slot or after resting too long. Tips are made on demand and recycled, never destroyed
// except by Clear().
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/FifoQueue.h"
#include "platform/content/FieldVisitor.h"
#include "platform/content/NamedRef.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace gyre {

class UIPopTipItem;

enum class PopTipType { None = 0, PureText = 1, Level = 2 };

// What a tip shows: a text for PureText tips, a level number for Level tips; either may be absent.
struct PopTipValue {
    std::optional<std::string> text;
    std::optional<int> level;
};

class UIPopTip : public platform::Component {
public:
    // One slot of the stack; index 0 is the entry state, the last one the leaving state.
    struct StepInfo {
        float alpha = 1;
        float scale = 1;
        platform::Vec2 offset{0, 0};
        float stayTime = 3;
        void Reflect(platform::FieldVisitor& v) {
            v.Field("alpha", alpha);
            v.Field("scale", scale);
            v.Field("offset", offset);
            v.Field("stayTime", stayTime);
        }
    };
    // A waiting tip.
    struct Info {
        PopTipType type = PopTipType::None;
        PopTipValue value;
    };

    float addTime = 0.3f;
    float timeStep = 0.3f;
    std::vector<StepInfo> stepInfos;  // at least 2
    platform::TemplateRef popTipItemPrefab;

    float addTimer = 0;
    platform::Ref<platform::ui::RectTransform> rectTransform;
    FifoQueue<Info> infos;
    FifoQueue<platform::Ref<UIPopTipItem>> activeItems;
    FifoQueue<platform::Ref<UIPopTipItem>> idleItems;

    void Add(PopTipType type, PopTipValue value);
    void AddPureText(std::string_view text);
    // Destroys the tips on screen and forgets the waiting ones; idle tips stay for reuse.
    void Clear();

    int LastStep() const { return static_cast<int>(stepInfos.size()) - 1; }
    // A tip whose rest at its slot ran out leaves the stack (the item calls this).
    void Retire(UIPopTipItem& item);

    void Reflect(platform::FieldVisitor& v) override;

protected:
    void Create() override;
    void Update() override;

private:
    UIPopTipItem* TakeItem();
    void AdvanceAll();
};

}  // namespace gyre

template <>
struct platform::EnumNames<gyre::PopTipType> {
    static constexpr std::array<EnumEntry, 3> entries{{{"None", 0}, {"PureText", 1}, {"Level", 2}}};
};
