#pragma once
// A drop-down list: shows the selected option in its caption; a click opens the list of
// options over everything else on its canvas, a click on an option selects it, a click beside
// the list closes it. `onValueChanged` is raised when the selection changes.
#include <string>
#include <vector>

#include "platform/content/Event.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {

class Text;

class Dropdown : public Component, public PointerClickHandler {
public:
    std::vector<std::string> options;
    int value = 0;
    Ref<Text> captionText;
    float itemHeight = 56;
    float fontSize = 30;
    Color listColor{1, 1, 1, 1};
    Color itemColor{1, 1, 1, 0};
    Color selectedItemColor{0.85f, 0.9f, 1, 1};
    Color itemTextColor{0.1f, 0.1f, 0.12f, 1};
    bool interactable = true;
    Event onValueChanged;

    int Value() const { return value; }
    // Selects an option (clamped to the list) and raises onValueChanged when it changed.
    void Value(int index);
    void SetValueWithoutNotify(int index);
    const std::string& SelectedText() const;
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list's object (nullptr when closed), for tests and screens.
    SceneObject* list() const { return list_.get(); }

    void Reflect(FieldVisitor& v) override;
    void OnPointerClick(const PointerEvent* event) override;

protected:
    void Create() override;
    void OnDeactivate() override;

private:
    int Clamped(int index) const;
    Ref<SceneObject> blocker_;
    Ref<SceneObject> list_;
};

}  // namespace platform::ui
