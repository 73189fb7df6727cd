// The panel on folders with very many files.

#include "Panel.h"

namespace bench {
namespace {

// Where the list and the grid show their items in the window; and far enough apart for two clicks to be told apart
// in either of them, and never to be a double click.
const QPoint kContentMiddle(740, 400);
constexpr int kClicksApart = 120;

void VerifyShows(const Panel& panel, const Folder& folder)
{
    QStringList paths;
    for (const auto& [path, key] : panel.GetShown())
        paths << QString::fromStdU16String(path);
    Verify(AreAllInOrder(paths, folder), "every file to be shown, sorted");
}

} // namespace

Figures BrowseWithPanel(const Data& data, View view)
{
    const Panel panel(data, view);
    const Timing opening = panel.Open(data.mHuge);
    Figures figures{{"open", opening.mPainted}, {"freeze", opening.mLongestFreeze}, {"memory", GetPeakMemory()}};
    VerifyShows(panel, data.mHuge);

    figures["scroll"] = panel.GetWindow().MeasurePaging(data.mPagesToScroll);
    figures["search"] = Measure([&] { panel->SetSearchEditText(kSearchText.toStdU16String()); }).mPainted;
    Verify(std::ssize(panel.GetShown()) == data.mHuge.mCount / 10, "the search to keep a tenth");
    return figures;
}

// These count until all is at rest, so that work which is put off until after the paint is not missed.
Figures RunCommands(const Data& data, const Folder& folder, View view, Mode mode)
{
    const Panel panel(data, view, mode);
    Figures figures{{"open", panel.Open(folder).mSettled}};
    VerifyShows(panel, folder);

    figures["select all"] = Measure([&] { panel->OnSelectAll(); }).mSettled;
    Verify(std::ssize(panel.GetSelected()) == folder.mCount, "all to be selected");

    if (mode == Mode::Checking) {
        const auto count = QString("%1 of %1 items").arg(folder.mCount).toStdU16String();
        figures["check all"] = Measure([&] { panel->OnCheckAllButtonClicked(nullptr); },
                                       [&] { return panel.Says(count) && !panel.Says(u"calculating"); })
                                   .mSettled;
        Verify(!panel.Says(u"not available") && !panel.Says(u"00:00:00:00"), "the totals to be known");
    }

    figures["switch views"] = Measure([&] { panel.Show(view == View::List ? View::Grid : View::List); }).mSettled;
    Verify(std::ssize(panel.GetSelected()) == folder.mCount, "the other view to take over the selection");
    Measure([&] { panel.Show(view); });

    figures["refresh"] = Measure([&] { panel->OnRefresh(); }).mSettled;
    VerifyShows(panel, folder);

    // Half of the items, from a click near the top to a Shift+click in the middle; then one is taken out of them.
    // Apart, so that no two clicks make a double click.
    const Window& window = panel.GetWindow();
    const QPoint near(kContentMiddle.x(), kContentMiddle.y() - kClicksApart);
    Measure([&] { window.Click(near); });
    Measure([&] { window.ScrollToMiddle(); });
    Measure([&] { window.Click(kContentMiddle, Qt::ShiftModifier); });
    const auto halfSelected = std::ssize(panel.GetSelected());
    Verify(halfSelected > folder.mCount / 3 && halfSelected < folder.mCount * 2 / 3, "about half to be selected");
    figures["ctrl-click"] = Measure([&] { window.Click(near, Qt::ControlModifier); }).mSettled;
    Verify(std::ssize(panel.GetSelected()) == halfSelected - 1, "the Ctrl+click to deselect one");

    figures["leave"] = panel.Open(data.mEmpty).mSettled;
    VerifyShows(panel, data.mEmpty);
    return figures;
}

} // namespace bench
