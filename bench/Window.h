#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

class QScrollBar;

namespace bench {

/// An active window of 1280 x 800, which a browser fills.
class Window
{
public:
    explicit Window(std::unique_ptr<QWidget> widget);

    QWidget& GetWidget() const { return *mWidget; }

    /// What has been painted so far, in `area` (in logical pixels) or all over, in pixels of the device; nothing is
    /// painted for it.
    QImage Grab(const QRect& area = {}) const;

    /// These work the scroll bar of the folder's content, as a user would.
    void PageDown() const;
    void ScrollToEnd() const;
    void ScrollToMiddle() const;
    double GetPagesLeft() const;

    /// A click of the left button through the window system, at a point in logical pixels.
    void Click(QPoint point, Qt::KeyboardModifiers modifiers = {}) const;

    /// The median of the milliseconds until each page is painted.
    double MeasurePaging(int pageCount) const;

private:
    QScrollBar& GetScrollBar() const;

    std::unique_ptr<QWidget> mWidget;
};

} // namespace bench
