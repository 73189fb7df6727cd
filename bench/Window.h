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
    double GetPagesLeft() const;

    /// The median of the milliseconds until each page is painted.
    double MeasurePaging(int pageCount) const;

private:
    QScrollBar& GetScrollBar() const;

    std::unique_ptr<QWidget> mWidget;
};

} // namespace bench
