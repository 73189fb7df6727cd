#pragma once

#include <vyrui/controls/ControlView.h>

namespace vyrui::controls {

enum class Orientation { Horizontal = 0, Vertical = 4 };

/// The user moves it in whole steps.
class UI_Slider : public UI_InteractiveControlView
{
public:
    explicit UI_Slider(Orientation orientation = Orientation::Horizontal);

    bool IsHorizontal() const { return mOrientation == Orientation::Horizontal; }

    void SetExtent(double minimum, double maximum);
    /// It is kept within the extent.
    void SetValue(double value);
    double GetValue() const { return mValue; }

    void SetThumbSize(float width, float height);

private:
    QWidget* NewWidget(QWidget* parent) override;
    void UpdateWidget(QWidget& widget) override;

    Orientation mOrientation;
    double mMinimum = 0;
    double mMaximum = 100;
    double mValue = 0;
    SizeF mThumbSize{12, 12};
};

/// In doubles, since the content of a large folder is more pixels high than a float can count.
struct ScrollSpan
{
    double mStart = 0;
    double mEnd = 0;

    double GetLength() const { return mEnd - mStart; }

    friend bool operator==(const ScrollSpan&, const ScrollSpan&) = default;
};

/// Its range is the content, and its value the part of that which is in view. Both are kept as they are given.
class UI_ScrollBar : public UI_InteractiveControlView
{
public:
    explicit UI_ScrollBar(Orientation orientation);

    /// A bar's thickness.
    static float GetDefaultSize();

    bool IsHorizontal() const { return mOrientation == Orientation::Horizontal; }

    void SetRange(ScrollSpan range);
    ScrollSpan GetRange() const { return mRange; }

    void SetValue(ScrollSpan value);
    ScrollSpan GetValue() const { return mValue; }

private:
    QWidget* NewWidget(QWidget* parent) override;
    void UpdateWidget(QWidget& widget) override;

    Orientation mOrientation;
    ScrollSpan mRange;
    ScrollSpan mValue;
};

} // namespace vyrui::controls
