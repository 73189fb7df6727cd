#pragma once

#include "Trials.h"

#include <functional>
#include <optional>
#include <vector>

namespace bench {

using Trial = std::function<Figures(const Data&)>;

/// Every trial, by name.
std::map<std::string, Trial> ListTrials();

/// One figure of one trial.
struct Source
{
    std::string mTrial;
    std::string mFigure;
};

/// A figure and its target.
struct Row
{
    std::string mLabel;
    std::string mUnit;
    Source mFigure;
    double mLimit = 0; ///< Of its ratio to the reference, or of the figure itself when there is none.
    std::optional<Source> mReference;
};

std::vector<Row> ListRows();

/// What each run of a trial gave, by the trial's name.
using Results = std::map<std::string, std::vector<Figures>>;

/// Prints the medians as a Markdown table. Without `judge` it doesn't say which targets are met.
void PrintTable(const std::vector<Row>& rows, const Results& results, bool judge);

} // namespace bench
