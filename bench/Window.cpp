/*
 * Shows a widget in a window of fixed size, works its content's scroll bar and reads back what was
 * painted. The scrolling methods look the bar up anew on each call, and throw when there is none.
 * `MeasurePaging` grabs the picture before and after each page to prove that it changed.
 */
#include "Window.h"

#include "EventLoop.h"
#include "Trials.h"

#include <QBackingStore>
#include <QScrollBar>
#include <QtTest/qtestmouse.h>

namespace bench {

Window::Window(std::unique_ptr<QWidget> widget)
    : mWidget(std::move(widget))
{
    mWidget->setGeometry(0, 0, 1280, 800);
    Measure([this] { mWidget->show(); }, [this] { return mWidget->isActiveWindow(); });
}

QImage Window::Grab(const QRect& area) const
{
    // The offscreen platform paints into an image, which is all the screen that there is, in pixels of the device.
    const auto& painted = *static_cast<const QImage*>(mWidget->backingStore()->paintDevice());
    // At a ratio of 2, a logical area at (0, 200) of 1180 x 400 is copied from (0, 400) at 2360 x
    // 800.
    const qreal ratio = mWidget->devicePixelRatio();
    return painted.copy(area.isNull() ? QRect()
                                      : QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect());
}

QScrollBar& Window::GetScrollBar() const
{
    // Only a bar in the right half counts, which passes over one that belongs to a pane on the
    // left.
    for (QScrollBar* bar : mWidget->findChildren<QScrollBar*>()) {
        if (bar->isVisible() && bar->orientation() == Qt::Vertical &&
            bar->mapTo(mWidget.get(), QPoint()).x() > mWidget->width() / 2)
            return *bar;
    }
    throw std::runtime_error("Expected more content than fits the window.");
}

double Window::GetPagesLeft() const
{
    const QScrollBar& bar = GetScrollBar();
    // With a maximum of 900, a value of 300 and a page of 200, 3 pages are left.
    return static_cast<double>(bar.maximum() - bar.value()) / bar.pageStep();
}

void Window::PageDown() const
{
    GetScrollBar().triggerAction(QAbstractSlider::SliderPageStepAdd);
}

void Window::ScrollToEnd() const
{
    GetScrollBar().triggerAction(QAbstractSlider::SliderToMaximum);
}

void Window::ScrollToMiddle() const
{
    QScrollBar& bar = GetScrollBar();
    bar.setValue((bar.minimum() + bar.maximum()) / 2);
}

void Window::Click(QPoint point, Qt::KeyboardModifiers modifiers) const
{
    QTest::mouseClick(mWidget->windowHandle(), Qt::LeftButton, modifiers, point);
}

double Window::MeasurePaging(int pageCount) const
{
    // This leaves 1180 x 400 and cuts off the right edge, where a moving scroll bar alone would
    // make the two pictures differ.
    const QRect middle(mWidget->rect().marginsRemoved({0, 200, 100, 200}));
    std::vector<double> times;
    for (int page = 0; page < pageCount; ++page) {
        const QImage before = Grab(middle);
        times.push_back(MeasureUntilShown([this] { PageDown(); }));
        Verify(Grab(middle) != before, "another page to be painted");
        Measure([] {});
    }
    return Median(times);
}

} // namespace bench
