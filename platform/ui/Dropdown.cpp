/*
 * Keeps the selected index inside the options, mirrors its text in the caption, and builds the
 * open list out of ordinary scene objects. Show places a blocker and then the list directly under
 * the canvas, and Hide destroys both; the list_ reference doubles as the open state. A click on an
 * item closes the list first and then goes through Value, which raises the event if the selection
 * changed.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform::ui {
namespace {
const auto registered = ComponentType<Dropdown>("Dropdown")
                            .Method("Show", &Dropdown::Show)
                            .Method("Hide", &Dropdown::Hide)
                            .Method("SetValue", &Dropdown::SetValueWithoutNotify);

// Drags the items of a list longer than its room up and down.
class ListScroller : public Component, public PointerDragHandler {
public:
    Ref<RectTransform> content;

    // The content hangs from the frame's top edge, so its offset runs from 0 (first item showing)
    // to the overflow (last item showing). With 500 units of items in a frame of 300 the limit is
    // 200; dragging 30 pixels down at a scale of 1.5 lowers the offset by 20.
    void OnDrag(const PointerEvent* event) override {
        RectTransform* items = content.get();
        const RectTransform* frame = Get<RectTransform>();
        if (!event || !items || !frame || !frame->canvas()) return;
        const float overflow = std::max(0.0f, items->size().y - frame->size().y);
        // Screen y runs down, canvas y up: dragging down shows earlier items.
        const float moved = -event->delta.y / frame->canvas()->scaleFactor();
        items->anchoredPosition.y = std::clamp(items->anchoredPosition.y + moved, 0.0f, overflow);
    }
};

// Zero sizeDelta makes the rectangle match its anchor span; callers that need another size or
// pivot set it afterwards.
RectTransform& Stretch(SceneObject& o, Vec2 anchorMin = {0, 0}, Vec2 anchorMax = {1, 1}) {
    RectTransform& r = o.Add<RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.sizeDelta = {0, 0};
    return r;
}
}  // namespace

void Dropdown::Reflect(FieldVisitor& v) {
    v.Field("options", options);
    v.Field("value", value);
    v.Field("captionText", captionText);
    v.Field("itemHeight", itemHeight);
    v.Field("fontSize", fontSize);
    v.Field("listColor", listColor);
    v.Field("itemColor", itemColor);
    v.Field("selectedItemColor", selectedItemColor);
    v.Field("itemTextColor", itemTextColor);
    v.Field("interactable", interactable);
    v.Field("onValueChanged", onValueChanged);
}

void Dropdown::Create() {
    RequireRect(*this);
    // A loaded value may lie outside the options; it is corrected here without raising the event.
    value = Clamped(value);
    RefreshShownValue();
}

int Dropdown::Clamped(int index) const {
    // The empty case is split off because clamp needs its upper bound not to be below the lower
    // one, and here it would be -1.
    return options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Value(int index) {
    const int before = value;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and value 2, asking for 9 gives 2 again and
    // raises nothing.
    if (value != before) onValueChanged.Invoke();
}

void Dropdown::SetValueWithoutNotify(int index) {
    value = Clamped(index);
    RefreshShownValue();
}

const std::string& Dropdown::SelectedText() const {
    // The result is a reference, so the empty answer needs storage that outlives the call. The
    // range check covers an empty list, where value is 0, and direct writes to the public field.
    static const std::string kNone;
    return value >= 0 && value < static_cast<int>(options.size()) ? options[value] : kNone;
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    // The index stays as it is, but the caption may change: an empty drop-down at value 0 now
    // shows the first option added.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.get()) caption->text = SelectedText();
}

void Dropdown::OnPointerClick(const PointerEvent*) {
    // Checked before interactable, so an open list can still be closed after the control was
    // disabled.
    if (IsExpanded()) {
        Hide();
    } else if (interactable && RequireRect(*this).interactable()) {
        Show();
    }
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    RectTransform& self = RequireRect(*this);
    Canvas* canvas = self.canvas() ? self.canvas() : GetInParent<Canvas>();
    if (!canvas) return;
    Transform& root = canvas->transform();

    // A clear sheet over the whole canvas that closes the list when pressed beside it.
    SceneObject& blocker = world().CreateObject("Dropdown Blocker", &root);
    Stretch(blocker);
    blocker.Add<Image>().color = {0, 0, 0, 0};
    Button& closer = blocker.Add<Button>();
    closer.onClick.AddListener([this] { Hide(); });
    blocker_ = Ref<SceneObject>(blocker);

    // The list opens below the drop-down, or above it when there is no room below.
    const Vec2 bottomLeft = self.LocalToCanvas(self.rect().min());
    const Vec2 topLeft = self.LocalToCanvas({self.rect().x, self.rect().y + self.rect().height});
    // The list opens below the drop-down, or above it when there is more room there; a list
    // longer than the room scrolls.
    const float full = itemHeight * static_cast<float>(options.size());
    // Ten items of 56 need 560 units. With 200 below and 400 above, the list opens above at height
    // 400 and the remaining 160 are reached by dragging.
    const float roomBelow = bottomLeft.y, roomAbove = canvas->canvasSize().y - topLeft.y;
    const bool below = roomBelow >= full || roomBelow >= roomAbove;
    // The inner max keeps at least one item's height even when neither side has room.
    const float height = std::min(full, std::max(itemHeight, below ? roomBelow : roomAbove));
    SceneObject& list = world().CreateObject("Dropdown List", &root);
    RectTransform& listRect = Stretch(list, {0, 0}, {0, 0});
    // The pivot is the corner that touches the drop-down, so the list grows away from it. Both
    // anchors sit at the canvas's bottom left, which lets the canvas points above serve as
    // positions unchanged.
    listRect.pivot = below ? Vec2{0, 1} : Vec2{0, 0};
    listRect.anchoredPosition = below ? bottomLeft : topLeft;
    listRect.sizeDelta = {self.rect().width, height};
    Image& background = list.Add<Image>();
    background.color = listColor;
    background.shape = ImageShape::RoundedRectangle;
    background.cornerRadius = 8;
    list.Add<RectMask>();
    SceneObject& content = world().CreateObject("Items", &list.transform());
    RectTransform& contentRect = Stretch(content, {0, 1}, {1, 1});
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, full};
    list.Add<ListScroller>().content = &contentRect;
    list_ = Ref<SceneObject>(list);

    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        SceneObject& item = world().CreateObject("Item " + std::to_string(i), &content.transform());
        RectTransform& itemRect = Stretch(item, {0, 1}, {1, 1});
        itemRect.pivot = {0.5f, 1};
        itemRect.sizeDelta = {0, itemHeight};
        // Each item hangs from the top of the content: at a height of 56, item 3 sits at -168.
        itemRect.anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        item.Add<Image>().color = i == value ? selectedItemColor : itemColor;
        Button& pick = item.Add<Button>();
        pick.onClick.AddListener([this, i] {
            // Closing first means that onValueChanged listeners already see IsExpanded() as false.
            Hide();
            Value(i);
        });
        SceneObject& label = world().CreateObject("Text", &item.transform());
        RectTransform& labelRect = Stretch(label);
        labelRect.sizeDelta = {-32, 0};
        Text& text = label.Add<Text>();
        text.text = options[i];
        text.fontSize = fontSize;
        text.color = itemTextColor;
        text.alignment = TextAlignment::MiddleLeft;
        text.wrap = false;
        // Otherwise the label, lying in front of the item, would catch the pointer instead of the
        // item's image.
        text.raycastTarget = false;
    }
    // Gives the new objects their rectangles now instead of at the next layout.
    canvas->ForceLayout();
}

// Does nothing when the list is closed. Resetting the references makes IsExpanded() false at once,
// whenever the objects themselves go away.
void Dropdown::Hide() {
    if (SceneObject* list = list_.get()) world().Destroy(*list);
    if (SceneObject* blocker = blocker_.get()) world().Destroy(*blocker);
    list_.reset();
    blocker_.reset();
}

// The list and blocker are children of the canvas, not of this object, so they have to be removed
// explicitly.
void Dropdown::OnDeactivate() { Hide(); }

}  // namespace platform::ui
