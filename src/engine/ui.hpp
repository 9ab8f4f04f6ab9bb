#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {

class Object;

// Marks the root of a screen's controls: the 1080 x 1920 reference canvas.
class Canvas : public Component {};

// Marks a box that takes every press while it shows: a control drawn under the topmost visible
// one takes none, whether tapped or pressed by name; what is drawn above it still does.
class Modal : public Component {};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label. With bestFit the drawn size is the largest from minSize up to maxSize that fits.
class Label : public Component {
public:
    std::string text;
    // When set, best fit picks the size for this text instead: a story being typed keeps the
    // size its whole text will need. Several texts joined by kFitSeparator get the largest size
    // at which each of them fits, so the pages of one story read at one size.
    std::string fitText;
    static constexpr char kFitSeparator = '\f';
    std::string font = "NotoSans-Regular";
    int fontSize = 40;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    Color color = Color::Black();
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

// A solid colour or a picture (path under assets/), tinted by `color`.
class Image : public Component {
public:
    Color color = Color::White();
    std::string picture;
    bool blocksTaps = true;  // a panel's background keeps taps from the controls under it
    float cornerRadius = 0;  // reference units; drawing only
};

// Anything the pointer can press.
class Selectable : public Component {
public:
    bool interactable = true;
    // Drawn faded while not interactable; off for a control that has a disabled look of its own.
    bool dimWhenDisabled = true;
    virtual void Press() = 0;
    // Real time at which it last appeared (see World::kPressGuard).
    double AppearedAt() const { return appearedAt_; }

private:
    friend class World;
    double appearedAt_ = -1e9;
    double guard_ = 0;
};

class Button : public Selectable {
public:
    using Listener = std::function<void()>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }
    void Press() override;

private:
    std::vector<Listener> listeners_;
};

class Toggle : public Selectable {
public:
    using Listener = std::function<void(bool)>;
    bool isOn = false;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void SetIsOn(bool on);  // notifies on change
    void Press() override { SetIsOn(!isOn); }

private:
    std::vector<Listener> listeners_;
};

// A scroll bar: value 0..1, optionally snapped to a number of steps (0 or 1: continuous).
class ScrollBar : public Selectable {
public:
    using Listener = std::function<void(float)>;
    float size = 0.2f;
    int numberOfSteps = 0;
    // Drawn as a progress bar: filled from its start up to the value (nothing at 0), no handle.
    bool fillsToValue = false;
    float Value() const { return value_; }
    void SetValue(float v);
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void Press() override {}

private:
    float value_ = 0;
    std::vector<Listener> listeners_;
};

// A vertical and/or horizontal scrolling view over `content`, clipped to this object's rectangle.
// Dragging moves the content; released, it keeps its speed and slows down (fling), and past the
// ends it springs back (elastic) or stops there (clamped).
class ScrollView : public Component {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };
    Ref<Object> content;
    bool vertical = true;
    bool horizontal = false;
    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;
    float decelerationRate = 0.135f;  // fraction of speed kept per second
    Ref<ScrollBar> verticalBar;

    // 1 = top (or left edge), 0 = bottom.
    float VerticalPosition() const;
    void SetVerticalPosition(float normalized);
    // Scrollable distance in reference units (0 when the content fits).
    float VerticalRange() const;

    void BeginDrag();
    void Drag(Vec2 canvasDelta);
    void EndDrag();
    bool Dragging() const { return dragging_; }
    bool Animating() const override;
    Vec2 Velocity() const { return velocity_; }

protected:
    void OnFrame() override;
    // Every move of the content goes through here; a view that places its content its own
    // way replaces it.
    virtual void SetOffset(float offset);

private:
    float Overshoot() const;
    float Offset() const;

    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 lastDelta_;
};

// Named triggers for an object's animation; the model records them and reports the last.
class Animator : public Component {
public:
    void SetTrigger(const std::string& name) { triggers_.push_back(name); }
    const std::vector<std::string>& Triggers() const { return triggers_; }

private:
    std::vector<std::string> triggers_;
};

}  // namespace engine
