/*
 * Paints a node through UI_Draw and sorts what it draws under its children from what it draws over
 * them. At first the widget paints both parts itself; when it notices drawing over visible
 * children, it puts an overlay in front of them and repaints. From then on the widget keeps the
 * lower part and the overlay the upper one, each by running UI_Draw in full with a Layer that
 * discards the rest.
 */
#include "NodeWidget.h"

#include "PainterPintrix.h"
#include "Widgets.h"

#include <QPaintEvent>

#include <algorithm>

namespace vyrui::detail {

/// Lets through what is drawn under the children, over them, or both.
class NodeWidget::Layer final : public PainterPintrix
{
public:
    enum class Part { Under, Over, Both };

    Layer(QPainter& painter, const QRect& updateRect, Part part)
        : PainterPintrix(painter, updateRect)
        , mWanted(part)
    {}

    bool DrewOverChildren() const { return mDrewOverChildren; }

private:
    void ReachedChildren() override { mCurrent = Part::Over; }

    QPainter* GetTarget() override
    {
        // Noted even when the drawing is about to be discarded, since that is how the pass for the
        // lower part learns whether the overlay has anything to show.
        mDrewOverChildren |= mCurrent == Part::Over;
        return mWanted == mCurrent || mWanted == Part::Both ? PainterPintrix::GetTarget() : nullptr;
    }

    Part mWanted;
    Part mCurrent = Part::Under;
    bool mDrewOverChildren = false;
};

class NodeWidget::Overlay final : public QWidget
{
public:
    explicit Overlay(NodeWidget& owner)
        : QWidget(&owner)
        , mOwner(owner)
    {
        // The overlay covers the whole widget and would otherwise catch the mouse events meant for
        // the children beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(owner.rect());
    }

private:
    void paintEvent(QPaintEvent* event) override
    {
        // Set by the owner's paintEvent, which Qt runs before that of its children; it saves a
        // second UI_Draw that would leave nothing.
        if (!mOwner.mOverlayHasContent)
            return;
        QPainter painter(this);
        Layer layer(painter, event->rect(), Layer::Part::Over);
        mOwner.Draw(layer);
    }

    NodeWidget& mOwner;
};

NodeWidget::NodeWidget(QWidget* parent)
    : QWidget(parent)
{
    // The node is asked as each drag enters.
    setAcceptDrops(true);
}

void NodeWidget::paintEvent(QPaintEvent* event)
{
    const bool hasChildren = HasVisibleChildren();
    const bool useOverlay = hasChildren && IsOverlayInFront();

    QPainter painter(this);
    Layer layer(painter, event->rect(), useOverlay ? Layer::Part::Under : Layer::Part::Both);
    Draw(layer);

    mOverlayHasContent = useOverlay && layer.DrewOverChildren();
    // Queued, so that no widget is made or raised in the middle of painting.
    if (hasChildren && !useOverlay && layer.DrewOverChildren())
        QMetaObject::invokeMethod(this, &NodeWidget::BringOverlayToFront, Qt::QueuedConnection);
}

void NodeWidget::resizeEvent(QResizeEvent*)
{
    if (mOverlay)
        mOverlay->setGeometry(rect());
}

void NodeWidget::Draw(Layer& layer)
{
    ui::UI_Node* node = FindNode(this);
    if (node && GetWidget(*node) == this && node->UI_SupportsPintrix())
        CallHandler([&] { node->UI_Draw(&layer); });
}

bool NodeWidget::HasVisibleChildren() const
{
    return std::ranges::any_of(children(), [this](const QObject* child) {
        return child != mOverlay && child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible();
    });
}

bool NodeWidget::IsOverlayInFront() const
{
    // Qt lists children in stacking order, the topmost last. A child added later thus puts the
    // overlay behind, and the next paint that draws over the children raises it again.
    return mOverlay && children().last() == mOverlay;
}

void NodeWidget::BringOverlayToFront()
{
    if (!mOverlay)
        mOverlay = new Overlay(*this);
    mOverlay->raise();
    mOverlay->show();
    update();
}

} // namespace vyrui::detail
