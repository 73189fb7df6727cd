/*
 * Names the trials, lists the rows that compare their figures, and prints the medians as a table.
 * Rows refer to trials and figures by string alone, so a name in `ListRows` has to equal a key
 * from `ListTrials` and a figure which that trial returns. `kViews`, `kModes` and
 * `NameCommandsTrial` serve both lists, which keeps the composed names equal.
 */
#include "Table.h"

#include "EventLoop.h"

#include <cstdio>

namespace bench {
namespace {

template <class T>
using Named = std::vector<std::pair<std::string, T>>;

const Named<View> kViews = {{"list", View::List}, {"grid", View::Grid}};
const Named<Mode> kModes = {{"plain", Mode::Plain}, {"checking", Mode::Checking}};

std::string NameCommandsTrial(const std::string& view, const std::string& mode, const std::string& folder)
{
    return view + '-' + mode + '-' + folder;
}

// Adds one row for each view and figure. A limit of 0.5 asks the panel to take at most half of
// what stock takes, while 2 lets it take twice as much.
void AddRowsAgainstStock(std::vector<Row>& rows)
{
    const auto add = [&](const std::string& label, const std::string& unit, const std::string& figure, double limit) {
        for (const auto& view : kViews)
            rows.push_back({label + ", " + view.first, unit, {view.first, figure}, limit, Source{"stock", figure}});
    };
    add("huge folder: open", "ms", "open", 0.5);
    add("huge folder: longest freeze", "ms", "freeze", 0.5);
    add("huge folder: peak memory", "MiB", "memory", 2);
    add("huge folder: search", "ms", "search", 1.5);
    add("huge folder: scroll a page", "ms", "scroll", 2);
}

// Compares the same command in the huge folder and in the tenth one. With 20 ms there and 240 ms
// in the huge folder the ratio is 12, within the limit of 15.
void AddGrowthRows(std::vector<Row>& rows)
{
    for (const auto& [modeName, mode] : kModes) {
        for (const std::string command :
             {"open", "select all", "check all", "switch views", "refresh", "ctrl-click", "leave"}) {
            // The plain trials give no such figure, and looking it up would throw.
            if (command == "check all" && mode != Mode::Checking)
                continue;
            for (const auto& view : kViews) {
                rows.push_back({"growth, " + modeName + ": " + command + ", " + view.first,
                                "ms",
                                {NameCommandsTrial(view.first, modeName, "huge"), command},
                                15,
                                Source{NameCommandsTrial(view.first, modeName, "tenth"), command}});
            }
        }
    }
}

// Throws `std::out_of_range` if the trial has no entry or if one of its runs lacks the figure.
double GetMedian(const Results& results, const Source& source)
{
    std::vector<double> values;
    for (const Figures& figures : results.at(source.mTrial))
        values.push_back(figures.at(source.mFigure));
    return Median(values);
}

QString Format(double value, const std::string& unit)
{
    // 12.34 ms gives "12.3 ms", 250.4 ms gives "250 ms", and 80.6 MiB gives "81 MiB".
    return QString::asprintf("%.*f %s", unit == "ms" && value < 100 ? 1 : 0, value, unit.c_str());
}

void PrintLine(const QStringList& cells)
{
    // A negative width aligns to the left. There are six widths, so a line may have at most six
    // cells.
    constexpr int kWidths[] = {-40, 10, 10, 7, 9, -6};
    for (qsizetype column = 0; column < cells.size(); ++column)
        std::printf("| %*s ", kWidths[column], qUtf8Printable(cells[column]));
    std::puts("|");
}

} // namespace

std::map<std::string, Trial> ListTrials()
{
    std::map<std::string, Trial> trials = {{"stock", BrowseWithStock},
                                           {"screenful", ShowScreenful},
                                           {"screenful-floor", DecodeScreenful},
                                           {"jump", JumpToEnd},
                                           {"scrub", Scrub},
                                           {"every-thumbnail", ShowEveryThumbnail}};
    for (const auto& [viewName, view] : kViews) {
        trials[viewName] = [view = view](const Data& data) { return BrowseWithPanel(data, view); };
        trials[viewName + "-idle"] = [view = view](const Data& data) { return StayIdle(data, view); };
        for (const auto& [modeName, mode] : kModes) {
            // The trial runs after this loop is over, so what it needs is captured by value. The
            // folder is a pointer to member, since `data` is known only when the trial runs.
            const auto runIn = [view = view, mode = mode](Folder Data::*folder) {
                return [=](const Data& data) { return RunCommands(data, data.*folder, view, mode); };
            };
            trials[NameCommandsTrial(viewName, modeName, "huge")] = runIn(&Data::mHuge);
            trials[NameCommandsTrial(viewName, modeName, "tenth")] = runIn(&Data::mTenth);
        }
    }
    return trials;
}

std::vector<Row> ListRows()
{
    std::vector<Row> rows;
    AddRowsAgainstStock(rows);
    AddGrowthRows(rows);
    rows.insert(rows.end(),
                {
                    {"clips: a screenful", "ms", {"screenful", "open"}, 1.5, Source{"screenful-floor", "open"}},
                    {"clips: repaint a screenful", "ms", {"screenful", "repaint"}, 2, Source{"stock", "scroll"}},
                    {"clips: jump to the end", "ms", {"jump", "jump"}, 3, Source{"screenful", "open"}},
                    {"clips: memory after every thumbnail", "MiB", {"every-thumbnail", "memory"}, 500},
                    {"clips: decoded again when one is added", "clips", {"screenful", "decoded again"}, 0},
                    {"scrub: first picture", "ms", {"scrub", "first picture"}, 1.5, Source{"scrub", "key frame floor"}},
                    {"scrub: exact frame", "ms", {"scrub", "exact frame"}, 1.5, Source{"scrub", "exact frame floor"}},
                    {"idle: paints and timer ticks, list", "events", {"list-idle", "events"}, 0},
                    {"idle: paints and timer ticks, grid", "events", {"grid-idle", "events"}, 0},
                });
    return rows;
}

void PrintTable(const std::vector<Row>& rows, const Results& results, bool judge)
{
    PrintLine({"work", "panel", "reference", "ratio", "at most", ""});
    PrintLine({"---", "---:", "---:", "---:", "---:", "---"});
    for (const Row& row : rows) {
        // This starts as the panel's figure, and with a reference it becomes the ratio that the
        // limit is for: 30 ms against 60 ms gives 0.50 x.
        double value = GetMedian(results, row.mFigure);
        QStringList cells{QString::fromStdString(row.mLabel), Format(value, row.mUnit)};
        if (row.mReference) {
            const double reference = GetMedian(results, *row.mReference);
            value /= reference;
            cells << Format(reference, row.mUnit) << QString::asprintf("%.2f x", value)
                  << QString::asprintf("%g x", row.mLimit);
        } else {
            // Two empty cells keep the limit in its column.
            cells << ""
                  << "" << Format(row.mLimit, row.mUnit);
        }
        // The unrounded value is judged: 0.504 is printed as "0.50 x" and still misses a limit of
        // 0.5. A value equal to the limit meets it.
        const char* verdict = value <= row.mLimit ? "met" : "MISSED";
        PrintLine(cells << (judge ? verdict : ""));
    }
}

} // namespace bench
