#pragma once

#include <vyrui/Pintrix.h>

#include <QPainter>

namespace vyrui::detail {

/// A drawing context over an active painter, whose state it puts back when it goes.
/// While one exists, changes to nodes reach their widgets only after the paint, as Qt requires.
class PainterPintrix : public pintrix::Pintrix, public pintrix::SurfaceInterface
{
public:
    PainterPintrix(QPainter& painter, const QRect& updateRect);
    PainterPintrix(const PainterPintrix&) = delete;
    PainterPintrix& operator=(const PainterPintrix&) = delete;
    ~PainterPintrix() override;

    static bool IsAnyPainting();

    /// Null when the context is not over a painter.
    static PainterPintrix* From(pintrix::Pintrix* context);
    /// The painter behind a context, for drawing with Qt's style; null when it has none.
    static QPainter* GetPainter(pintrix::Pintrix* context);

    /// Called by `UI_Node::UI_Draw`, between what lies under a node's children and what lies over them.
    virtual void ReachedChildren() {}

protected:
    /// Where drawing goes; null discards it.
    virtual QPainter* GetTarget() { return &mPainter; }

private:
    float GetDevicePixelRatio() const override;
    RectI GetUpdateRect() const override;
    bool IsRectVisible(const RectI& rect) const override;
    void PushState() override;
    void PopState() override;
    void ClipToRect(const RectF& rect) override;
    void ClipToPath(const pintrix::Path& path) override;
    void Transform(const pintrix::Matrix3x3& matrix) override;
    void SetAntiAliasing(pintrix::AntiAliasing antiAliasing) override;
    void FillRect(const pintrix::ColorRGBA& color, const RectF& rect) override;
    void FillPath(const pintrix::Brush& brush, const pintrix::Path& path) override;
    void DrawImage(const pintrix::Image& image, PointF topLeft, float opacity) override;
    void DrawString(const pintrix::Brush& brush, const pintrix::Font& font, UTF16View text, PointF origin,
                    pintrix::TextAlignment alignment, pintrix::TextTruncation truncation, float maximumWidth) override;

    QPainter& mPainter;
    QRect mUpdateRect;
};

} // namespace vyrui::detail
