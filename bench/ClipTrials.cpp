// The panel on clips that are costly to decode.

#include "Floor.h"
#include "Panel.h"

#include <QRW/FrameRenderer.h>

#include <QFile>
#include <QScopeGuard>
#include <QtTest/qtestmouse.h>

#include <filesystem>

namespace bench {
namespace {

using namespace std::chrono_literals;

// Of a picture in the grid, at the default zoom.
constexpr QSize kPictureSize(154, 87);
// The floor decodes this many clips, and ShowScreenful insists that the panel shows no fewer, so
// that the two times can be set side by side.
constexpr int kScreenful = 36;
constexpr int kFewestPicturesOnScreen = 20; // At the end of a folder.

// As fast as a key repeats.
constexpr auto kPagingInterval = 30ms;

// The panel looks once, a tenth of a second after asking for content, whether the provider has an excuse to show.
constexpr auto kLookForExplanationTime = 200ms;

// Odd, so that the median is one of the measured values: the eleventh of 21.
constexpr int kRepaintCount = 21;
constexpr int kJumpCount = 7;

/// A place in the first cell's picture.
constexpr QPoint kFirstPicture(300, 120);

int CountScreenful(const Window& window)
{
    const int count = CountPictures(window.Grab());
    Verify(count >= kFewestPicturesOnScreen, "a screenful of pictures, not " + std::to_string(count));
    return count;
}

// Answers how many decodes the new file causes beyond its own. From 80 before, 81 after gives 0;
// if 36 other pictures were decoded again, 117 after gives 36.
double CountDecodedAgainWhenOneIsAdded(const Panel& panel, const Folder& folder)
{
    const QString added = folder.mPath + "/Added.mp4";
    // Runs on an exception too: a leftover file would make the folder hold one more than `mCount`
    // for whatever uses it next.
    const auto removal = qScopeGuard([&] { QFile::remove(added); });
    const std::uint64_t withAdded = QRW::GetDecodedRenderCount() + 1;
    // The call only writes the file, and the panel has to notice it by itself. Quiet alone would
    // not prove that it has, hence the condition.
    Measure([&] { std::filesystem::copy_file(GetClipPath(folder, 0).toStdString(), added.toStdString()); },
            [&] { return QRW::GetDecodedRenderCount() >= withAdded; });
    CountScreenful(panel.GetWindow());
    Verify(std::ssize(panel.GetShown()) == folder.mCount + 1, "the added clip to be shown");
    return static_cast<double>(QRW::GetDecodedRenderCount() - withAdded);
}

QRect GetPlayerRect(const Panel& panel)
{
    const vyrui::ui::UI_Node& view = *panel.GetPlayer()->GetView();
    const vyrui::PointF corner = view.UI_LocalToGlobal({});
    return QRectF(panel.GetWindow().GetWidget().mapFromGlobal(QPointF(corner.x, corner.y)),
                  QSizeF(view.UI_GetFrameF().width, view.UI_GetFrameF().height))
        .toRect();
}

// At 25 frames a second a frame takes 40 ms, so a time of 5.03 s is in frame 125.
int GetCurrentFrame(const vyrmediaui::PlayerOwner& player)
{
    return static_cast<int>(player.GetCurrentTime().GetTicks() / player.GetFrameRate().GetFrameDuration().GetTicks());
}

} // namespace

Figures StayIdle(const Data& data, View view)
{
    const Panel panel(data, view);
    panel.Open(data.mScreenful);
    // This count is dropped, or that one look would be taken for an event of an idle panel.
    RunFor(kLookForExplanationTime);
    const int events = RunFor(data.mIdleTime);
    Verify(std::ssize(panel.GetShown()) == data.mScreenful.mCount, "the folder to be shown");
    return {{"events", events}};
}

Figures ShowScreenful(const Data& data)
{
    const Panel panel(data, View::Grid);
    const Window& window = panel.GetWindow();
    Figures figures{{"open", panel.Open(data.mScreenful).mPainted}};
    const int count = CountScreenful(window);
    Verify(count >= kScreenful, "the panel to show as many pictures as the floor decodes");

    std::vector<double> repaints;
    for (int i = 0; i < kRepaintCount; ++i)
        repaints.push_back(MeasureUntilShown([&] { window.GetWidget().update(); }));
    Verify(CountScreenful(window) == count, "the same pictures after a repaint");
    figures["repaint"] = Median(repaints);

    // Last, because it changes the folder that the other figures are taken on.
    figures["decoded again"] = CountDecodedAgainWhenOneIsAdded(panel, data.mScreenful);
    return figures;
}

Figures DecodeScreenful(const Data& data)
{
    // The same folder cut down to its first 36 clips, which works because paths follow from the
    // index alone.
    return {{"open", MeasureFirstFrames({data.mScreenful.mPath, kScreenful}, kPictureSize)}};
}

Figures JumpToEnd(const Data& data)
{
    const Panel panel(data, View::Grid);
    const Window& window = panel.GetWindow();

    // The other folder fills its last row just as far, so it tells how many pictures there are to wait for.
    panel.Open(data.mScreenful);
    Measure([&] { window.ScrollToEnd(); });
    // At six columns, for example, 80, 200 and 2000 clips all leave two in the last row.
    const int count = CountScreenful(window);

    // It stops short, so that nothing of the last screenful has been asked for.
    panel.Open(data.mMany);
    while (window.GetPagesLeft() > 3) {
        window.PageDown();
        RunFor(kPagingInterval);
    }
    const std::uint64_t decodedBefore = QRW::GetDecodedRenderCount();
    const double time =
        MeasureUntilShown([&] { window.ScrollToEnd(); }, [&] { return CountPictures(window.Grab()) >= count; });
    Verify(QRW::GetDecodedRenderCount() - decodedBefore >= static_cast<std::uint64_t>(count),
           "the last screenful to be decoded after the jump");
    return {{"jump", time}};
}

Figures Scrub(const Data& data)
{
    const Panel panel(data, View::Grid);
    const Window& window = panel.GetWindow();
    const auto hover = [&](QPoint point) { QTest::mouseMove(window.GetWidget().windowHandle(), point); };
    panel.Open(data.mLongClip);
    // Hovering over the picture brings the player into being, and `GetPlayerRect` can't do without
    // one.
    Measure([&] { hover(kFirstPicture); }, [&] { return panel.GetPlayer() != nullptr; });

    const QRect rect = GetPlayerRect(panel);
    // The width of the picture stands for the whole clip. The middles of the four groups lie at
    // 1/8, 3/8, 5/8 and 7/8 of it: at a width of 400, group 2 is 250 from the left edge.
    const auto hoverInMiddleOf = [&](int group) {
        hover({rect.x() + rect.width() * (2 * group + 1) / (2 * kGroupCount), rect.center().y()});
    };
    const auto readShown = [&] { return ReadFrameNumber(window.Grab(rect)); };
    Measure([&] { hoverInMiddleOf(0); });

    Scrubber keyFrames(GetClipPath(data.mLongClip, 0), rect.size(), Scrubber::Aim::KeyFrame);
    Scrubber exactFrames(GetClipPath(data.mLongClip, 0), rect.size(), Scrubber::Aim::ExactFrame);
    std::map<std::string, std::vector<double>> times;
    for (int jump = 1; jump <= kJumpCount; ++jump) {
        // Any other number counts as the first picture, such as a key frame's 0 where 125 was.
        const int before = readShown();
        const auto start = Clock::now();
        times["first picture"].push_back(
            MeasureUntilShown([&] { hoverInMiddleOf(jump % 2 * 2); }, [&] { return readShown() != before; }));

        const int frame = GetCurrentFrame(*panel.GetPlayer());
        // The numbers start again in each group: with 250 frames to a group, frame 625 bears 125.
        const auto isExact = [&] { return readShown() == frame % data.mGroupLength; };
        const double soFar = ToMilliseconds(Clock::now() - start);
        // If the exact frame is there already, no further paint need come, and waiting for one
        // could run out of patience.
        times["exact frame"].push_back(soFar + (isExact() ? 0 : MeasureUntilShown([] {}, isExact)));
        // Lets the panel come to rest, so that its work does not slow the floors that are measured
        // next.
        Measure([] {});

        times["key frame floor"].push_back(keyFrames.MeasureJump(frame, 0));
        times["exact frame floor"].push_back(exactFrames.MeasureJump(frame, frame % data.mGroupLength));
    }

    Figures figures;
    for (const auto& [name, values] : times)
        figures[name] = Median(values);
    return figures;
}

// Waits for rest after each page, so that its pictures are decoded before the next page comes. The
// peak memory is then that of a folder seen in full.
Figures ShowEveryThumbnail(const Data& data)
{
    const Panel panel(data, View::Grid);
    panel.Open(data.mMany);
    while (panel.GetWindow().GetPagesLeft() > 0) {
        Measure([&] { panel.GetWindow().PageDown(); });
        CountScreenful(panel.GetWindow());
    }
    // Equal, not at least: a clip that is decoded twice fails this too. The counter covers the
    // whole process, which a trial has to itself.
    Verify(QRW::GetDecodedRenderCount() == static_cast<std::uint64_t>(data.mMany.mCount), "each clip to be decoded");
    return {{"memory", GetPeakMemory()}};
}

} // namespace bench
