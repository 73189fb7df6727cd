#include <vyrcore/Files.h>

#include <array>
#include <cmath>

namespace vyrcore::filesupport {
namespace {

UTF16View WithoutTrailingSeparators(UTF16View path)
{
    return path.substr(0, path.find_last_not_of(kPathSeparator) + 1);
}

} // namespace

File::File(UTF16String path)
    : mPath(std::move(path))
{}

bool File::Exists() const
{
    return GetStatus().mKind != FileKind::Missing;
}

std::uint64_t File::Size(FileSizeSelector) const
{
    return GetStatus().mSize;
}

UTF16String File::GetExtension() const
{
    constexpr std::array kDotOrSeparator{u'.', kPathSeparator};
    const auto last = mPath.find_last_of(kDotOrSeparator.data(), mPath.npos, kDotOrSeparator.size());
    return last != mPath.npos && mPath[last] == u'.' ? mPath.substr(last) : UTF16String();
}

Dir::Dir(UTF16String path)
    : mPath(std::move(path))
{}

bool Dir::IsTopLevelDir() const
{
    return WithoutTrailingSeparators(mPath).find(kPathSeparator) == UTF16View::npos;
}

Dir Dir::Parent() const
{
    if (IsTopLevelDir())
        return *this;
    const UTF16View path = WithoutTrailingSeparators(mPath);
    const UTF16View parent = WithoutTrailingSeparators(path.substr(0, path.rfind(kPathSeparator)));
    return Dir(parent.empty() ? UTF16String{kPathSeparator} : UTF16String(parent));
}

} // namespace vyrcore::filesupport

namespace vyrcore::utility::FileUtils {

UTF16String GetDisplayStringOfFileSize(std::uint64_t bytes)
{
    constexpr std::array<UTF16View, 6> kUnits{u"KB", u"MB", u"GB", u"TB", u"PB", u"EB"};
    constexpr std::int64_t kStep = 1024;
    constexpr std::int64_t kHundred = 100;

    // The unit is chosen after rounding, so that no size reads "1024.00 KB".
    std::size_t unit = 0;
    double hundredths = static_cast<double>(bytes) * kHundred / kStep;
    for (; std::round(hundredths) >= kStep * kHundred; ++unit)
        hundredths /= kStep;

    const std::int64_t rounded = std::llround(hundredths);
    const UTF16String decimals = ToDecimalString(kHundred + rounded % kHundred).substr(1);
    return ToDecimalString(rounded / kHundred) + u'.' + decimals + u' ' + UTF16String(kUnits[unit]);
}

} // namespace vyrcore::utility::FileUtils
