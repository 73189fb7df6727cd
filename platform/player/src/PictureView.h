#pragma once

#include <QRW/MediaFile.h>
#include <TXV/VideoFrame.h>
#include <vyrui/Node.h>

namespace vyrmediaui {

/// The node in which a player shows its picture, as large as fits. It is transparent until it has one.
class PictureView final : public vyrui::ui::UI_Node
{
public:
    class Delegate
    {
    public:
        /// In device pixels. It is first known when the view is first painted.
        virtual void OnPictureSizeChanged(KRB::ParamDimension size) = 0;
        virtual void OnPlayKey() = 0;

    protected:
        ~Delegate() = default;
    };

    /// An empty `visiblePart` stands for the whole.
    PictureView(std::optional<QRW::VideoStreamInfo> video, const KRB::ParamRect& visiblePart, bool hasPlayKey);

    /// The delegate takes itself off before it goes.
    void SetDelegate(Delegate* delegate) { mDelegate = delegate; }
    void SetPicture(TXV::VideoFrameRef picture);

    void UI_Draw(vyrui::pintrix::Pintrix* context) override;
    bool UI_DoKeyboardEvent(UI_Node* target, const vyrui::ui::KeyboardEvent& event) override;

private:
    void DrawPicture(vyrui::pintrix::Pintrix& context, const KRB::ParamRect& deviceRect) const;

    const std::optional<QRW::VideoStreamInfo> mVideo;
    const KRB::ParamRect mVisiblePart;
    const bool mHasPlayKey;
    Delegate* mDelegate = nullptr;
    TXV::VideoFrameRef mPicture;
    KRB::ParamDimension mPictureSize;
};

} // namespace vyrmediaui
