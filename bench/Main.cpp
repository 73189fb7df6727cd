/*
 * Runs the benchmark in two roles. Without --trial the process picks the rows, makes the data,
 * starts its own program anew for each trial of each run, and prints a table of the figures it
 * gathers. With --trial it is such a child: it runs one trial on data that is there already, and
 * writes each figure as a line of value and name. Standard output carries those lines from child
 * to parent, so progress and messages go to standard error.
 */
#include "EventLoop.h"
#include "Table.h"

#include <vyrcore/Memory.h>

#include <QCommandLineParser>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <sstream>

namespace bench {
namespace {

const QCommandLineOption kSmall("small", "Use little data, only to see that it works.");
const QCommandLineOption kOnly("only", "Measure only the rows whose labels match.", "regex");
const QCommandLineOption kRuns("runs", "Take the medians of so many runs (3, or 1 with --small).", "count");
const QCommandLineOption kData("data", "Keep the data in this folder, and use what is there already.", "folder");
const QCommandLineOption kTrial("trial", "Run one trial in this process, on kept data: for a profiler.", "name");

void RunTrialHere(const std::string& name, const Data& data)
{
    const auto trials = ListTrials();
    std::string names;
    for (const auto& trial : trials)
        names += ' ' + trial.first;
    Verify(trials.contains(name), "one of the trials" + names);
    Verify(QDir(data.mEmpty.mPath).exists(), "--data to name the data of an earlier run");

    for (const auto& [figure, value] : trials.at(name)(data))
        std::cout << value << ' ' << figure << '\n';
}

// In a process of its own a trial starts with a peak memory and a decode counter that no other
// trial has touched.
Figures RunTrialApart(const std::string& name, const QStringList& options)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), options + QStringList{"--trial", name.c_str()});
    // Waits without a time limit. A child that can't start, crashes or reports failure fails the
    // whole benchmark.
    Verify(process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
           "the trial " + name + " to succeed");

    Figures figures;
    std::istringstream lines(process.readAllStandardOutput().toStdString());
    double value = 0;
    // The value comes first because names hold spaces: of `12.5 exact frame`, 12.5 goes to `value`
    // and the rest of the line to `figure`.
    for (std::string figure; lines >> value >> std::ws && std::getline(lines, figure);)
        figures[figure] = value;
    return figures;
}

void RunBenchmark(const QCommandLineParser& options, const Data& data)
{
    const bool small = options.isSet(kSmall);
    // `toInt` answers 0 for what is no number, and the check below turns that away too.
    const int runCount = options.isSet(kRuns) ? options.value(kRuns).toInt() : (small ? 1 : 3);
    Verify(runCount > 0, "at least one run");

    std::vector<Row> rows = ListRows();
    const QRegularExpression wanted(options.value(kOnly));
    std::erase_if(rows, [&](const Row& row) { return !wanted.match(row.mLabel.c_str()).hasMatch(); });
    Verify(!rows.empty(), "a row to match --only");

    Results results;
    for (const Row& row : rows) {
        // A trial that several rows draw on is entered once, and so is started once in each run.
        results.try_emplace(row.mFigure.mTrial);
        if (row.mReference)
            results.try_emplace(row.mReference->mTrial);
    }

    std::cerr << "Making the data in " << data.mRoot.toStdString() << '\n';
    data.Make();
    // The child works out its own `Data`, and needs the same root and size to arrive at the same
    // folders and counts.
    QStringList trialOptions{"--data", data.mRoot};
    if (small)
        trialOptions << "--small";

    // The trials take turns, so that whatever else the machine does weighs on the panel and its references alike.
    for (int run = 1; run <= runCount; ++run) {
        std::cerr << "Run " << run << " of " << runCount << '\n';
        for (auto& [name, figures] : results)
            figures.push_back(RunTrialApart(name, trialOptions));
    }
    PrintTable(rows, results, /*judge=*/!small);
}

/// The offscreen platform remarks on everything that it leaves out.
void PrintUnlessRoutine(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (!text.startsWith(u"This plugin does not support") && !text.contains(u"XDG_RUNTIME_DIR"))
        std::cerr << text.toStdString() << '\n';
}

} // namespace
} // namespace bench

int main(int argc, char** argv)
{
    using namespace bench;

    // As the host program does; the references gain from it too.
    vyrcore::KeepFreedMemoryAtHand();

    // Read when the application object is made, so it has to be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(PrintUnlessRoutine);
    const Application application(argc, argv);

    QCommandLineParser options;
    options.setApplicationDescription("Measures the panel against its targets; see docs/performance.md.");
    options.addHelpOption();
    options.addOptions({kSmall, kOnly, kRuns, kData, kTrial});
    options.process(application);

    try {
        // Declared out here so that the folder lasts until the trials are over, and is removed
        // after them. With --data none is made.
        std::optional<QTemporaryDir> temporary;
        const QString root = options.isSet(kData) ? options.value(kData) : temporary.emplace().path();
        const Data data(QDir(root).absolutePath(), options.isSet(kSmall));
        if (options.isSet(kTrial))
            RunTrialHere(options.value(kTrial).toStdString(), data);
        else
            RunBenchmark(options, data);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        // By this exit code a parent process learns that its trial has failed.
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// The font configuration is never freed, and is held by offsets that the leak checker can't follow.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
