// What a developer would otherwise use: the toolkit's file model in a sorted tree view.

#include "EventLoop.h"
#include "Trials.h"
#include "Window.h"

#include <QFileSystemModel>
#include <QTreeView>

namespace bench {

Figures BrowseWithStock(const Data& data)
{
    QFileSystemModel model;
    // Files that fail the filter are hidden instead of greyed out, so the search below can be
    // followed by the row count.
    model.setNameFilterDisables(false);
    QString loadedPath;
    QObject::connect(&model, &QFileSystemModel::directoryLoaded, [&](const QString& path) { loadedPath = path; });

    const Window window(std::make_unique<QTreeView>());
    auto& view = static_cast<QTreeView&>(window.GetWidget());
    view.setUniformRowHeights(true);
    view.setModel(&model);
    view.setSortingEnabled(true);
    view.sortByColumn(0, Qt::AscendingOrder);
    view.setColumnWidth(0, 300);

    const auto countRows = [&] { return model.rowCount(view.rootIndex()); };
    const auto open = [&](const Folder& folder) {
        // The model reads a folder on another thread, so setting the root returns before the rows
        // are there. Both the signal's path and the full count must match before the folder counts
        // as open.
        return Measure([&] { view.setRootIndex(model.setRootPath(folder.mPath)); },
                       [&] { return loadedPath == folder.mPath && countRows() == folder.mCount; });
    };
    open(data.mEmpty);

    const Timing opening = open(data.mHuge);
    // The peak is read before scrolling and searching, so it doesn't include them.
    Figures figures{{"open", opening.mPainted}, {"freeze", opening.mLongestFreeze}, {"memory", GetPeakMemory()}};
    QStringList paths;
    for (int row = 0; row < countRows(); ++row)
        paths << model.filePath(model.index(row, 0, view.rootIndex()));
    Verify(AreAllInOrder(paths, data.mHuge), "every file to be shown, sorted");

    figures["scroll"] = window.MeasurePaging(data.mPagesToScroll);
    // One file in ten has to match: of 1000 files, 100 rows must remain.
    figures["search"] = Measure([&] { model.setNameFilters({'*' + kSearchText + '*'}); },
                                [&] { return countRows() == data.mHuge.mCount / 10; })
                            .mPainted;
    return figures;
}

} // namespace bench
