/*
 * Turns the command line into an Options in one pass, and reports misuse by throwing UsageError.
 * On/off switches are looked up in a table of member pointers, while the profile and the path go
 * through helpers that make them absolute. The profile is resolved as soon as it is met, but the
 * path only after the loop, when it is known whether help or the version was asked for.
 */
#include "Options.h"

#include <KRB/Paths.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace host {

const char* const kHelpText = R"(Usage: mediabrowser [OPTIONS] [PATH]

Browses media. Shows PATH, which is a folder or a file to select; without it,
the folder that was shown last, or else the home folder.

  --profile DIR     keep settings in DIR, not in ~/.config/mediabrowser
  --check-boxes     give items check boxes
  --selection-info  show the count, duration and size of the checked items
  --numbered        number the selected items in the order of their selection
  --ingest          show the ingest controls
  --log-events      print a line for each thing that the panel reports
  --help            print this text
  --version         print the version
)";

namespace {

namespace fs = std::filesystem;

// Ties a switch's spelling to the member it sets. A new switch takes a bool in Options and an
// entry in kFlags, and its line in kHelpText is kept in step by hand.
struct Flag
{
    std::string_view mName;
    bool Options::*mValue;
};

constexpr Flag kFlags[] = {
    {"--check-boxes", &Options::mCheckBoxes}, {"--selection-info", &Options::mSelectionInfo},
    {"--numbered", &Options::mNumbered},      {"--ingest", &Options::mIngest},
    {"--log-events", &Options::mLogEvents},   {"--help", &Options::mHelp},
    {"--version", &Options::mVersion},
};

constexpr std::string_view kProfileOption = "--profile";
constexpr std::string_view kProfileAssignment = "--profile=";

UsageError Misuse(const std::string& problem)
{
    return UsageError(problem + " (see mediabrowser --help)");
}

std::string Quoted(std::string_view text)
{
    return '\'' + std::string(text) + '\'';
}

/// Links stay as the user named them, unless a ".." after one leads elsewhere than it seems to.
vyrcore::UTF16String ResolvePath(std::string_view given)
{
    std::error_code error;
    // canonical() fails when nothing exists at the path, which is how a missing file is turned
    // into a UsageError.
    const fs::path real = fs::canonical(given, error);
    if (error)
        throw UsageError("can't show " + Quoted(given) + ": " + error.message());
    const fs::path asNamed = fs::absolute(given, error).lexically_normal();
    // With /a/link pointing to /x/y, "/a/link/../b" is /a/b by its text but /x/b on disk. The
    // textual form is kept only if both lead to the same file; when /a/b doesn't exist or is
    // another file, the real path is used.
    const fs::path& chosen = fs::equivalent(asNamed, real, error) ? asNamed : real;
    return KRB::PathUtils::ToNormalizedPath(vyrcore::ToUTF16(chosen.native()));
}

vyrcore::UTF16String ResolveProfile(std::string_view given)
{
    if (given.empty())
        throw Misuse("--profile needs a folder");
    std::error_code error;
    // A folder that doesn't exist yet is accepted; only an existing thing of another kind is
    // refused.
    if (fs::exists(given, error) && !fs::is_directory(given, error))
        throw UsageError("the profile " + Quoted(given) + " is not a folder");
    return vyrcore::ToUTF16(fs::absolute(given, error).native());
}

} // namespace

Options ParseOptions(std::span<char* const> arguments)
{
    Options options;
    std::optional<std::string_view> path;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // After "--" even "--help" is a path. Before it, a lone "-" counts as an unknown option.
        if (optionsEnded || !argument.starts_with('-')) {
            if (path)
                throw Misuse("only one path can be shown, so not " + Quoted(argument) + " too");
            path = argument;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == kProfileOption) {
            // The next argument is taken whatever it looks like, so "--profile --help" names a
            // folder "--help". At the end of the line the empty string stands in, which
            // ResolveProfile refuses.
            options.mProfile = ResolveProfile(++i < arguments.size() ? arguments[i] : "");
        } else if (argument.starts_with(kProfileAssignment)) {
            options.mProfile = ResolveProfile(argument.substr(kProfileAssignment.size()));
        } else if (const Flag* flag = std::ranges::find(kFlags, argument, &Flag::mName); flag != std::end(kFlags)) {
            // The arrow binds tighter than ".*", so this sets the member that the table entry
            // points to.
            options.*flag->mValue = true;
        } else {
            throw Misuse("unknown option " + Quoted(argument));
        }
    }
    // "--help nosuchfile" therefore still gives help, whereas an unknown option or a bad profile
    // throws even beside --help.
    if (path && !options.mHelp && !options.mVersion)
        options.mPath = ResolvePath(*path);
    return options;
}

} // namespace host
