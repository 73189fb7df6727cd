/*
 * Measures text and shapes it into single lines of glyphs, on behalf of the `Font` getters and
 * whoever draws. Faces are shared by name and size, and a text is flattened to one line before it
 * is looked up in a face's caches. Widths are cached apart from shaped lines, so measuring builds
 * no layout, and a line is measured first only when it may be truncated.
 */
#include "FontFace.h"

#include "Conversions.h"

#include <QTextLayout>

#include <map>

namespace vyrui::pintrix {
namespace {

// The folder tree measures all its open rows at once; only what is on the screen is drawn.
constexpr int kRememberedWidths = 30'000;
constexpr int kRememberedLines = 3'000;

// A caller that asks for exactly the room it measured must not lose a letter to rounding.
constexpr qreal kFitTolerance = 0.25;

QFont MakeFont(UTF16View name, float size)
{
    QFont font(detail::ToQString(name));
    font.setStyleHint(QFont::SansSerif);
    // Qt refuses a pixel size below 1, so 0.3 becomes 1, while 12.4 becomes 12.
    font.setPixelSize(std::max(1, qRound(size)));
    // Horizontal hinting would make a text's width depend on the screen.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

FontFace& FontFace::Get(UTF16View name, float size)
{
    // Map entries stay put as others are added, so the returned references remain good; the maps
    // are never destroyed.
    static auto& faces = *new std::map<UTF16String, std::map<float, FontFace>, std::less<>>;
    auto family = faces.find(name);
    if (family == faces.end())
        family = faces.try_emplace(UTF16String(name)).first;
    return family->second.try_emplace(size, name, size).first->second;
}

FontFace::FontFace(UTF16View name, float size)
    : mFont(MakeFont(name, size))
    , mMetrics(mFont)
    , mWidths(kRememberedWidths)
    , mLines(kRememberedLines)
{}

qreal FontFace::GetWidth(UTF16View text)
{
    return Measure(detail::ToSingleLine(text));
}

const FontFace::Line& FontFace::GetLine(UTF16View text, TextTruncation truncation, qreal maximumWidth)
{
    // A text that fits keeps this key whatever the room, so all such requests share one entry.
    LineKey key{detail::ToSingleLine(text), Qt::ElideNone, 0};
    if (truncation != TextTruncation::None && Measure(key.mText) > maximumWidth + kFitTolerance) {
        key.mElision = truncation == TextTruncation::End ? Qt::ElideRight : Qt::ElideMiddle;
        // Whole pixels, rounded down: rooms of 60.2 and 60.9 share an entry shortened to 60.
        key.mRoom = static_cast<int>(std::max(maximumWidth, 0.0));
    }
    Line* line = mLines.object(key);
    if (!line) {
        line = new Line(Shape(mMetrics.elidedText(key.mText, key.mElision, key.mRoom)));
        // The cache owns the line and may drop older ones here, which ends references handed out
        // earlier.
        mLines.insert(key, line);
    }
    return *line;
}

qreal FontFace::Measure(const QString& text)
{
    if (const qreal* known = mWidths.object(text))
        return *known;
    const qreal width = mMetrics.horizontalAdvance(text);
    mWidths.insert(text, new qreal(width));
    return width;
}

FontFace::Line FontFace::Shape(const QString& text) const
{
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);

    QTextLayout layout(text, mFont);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    // Puts the baseline at zero: with an ascent of 11, the line's top goes to -11.
    line.setPosition({0, -line.ascent()});
    return {layout.glyphRuns(), line.naturalTextWidth()};
}

float Font::GetSize() const
{
    return static_cast<float>(mFace->GetFont().pixelSize());
}

float Font::GetAscent() const
{
    return static_cast<float>(mFace->GetMetrics().ascent());
}

float Font::GetDescent() const
{
    return static_cast<float>(mFace->GetMetrics().descent());
}

float Font::GetTextWidth(UTF16View text) const
{
    return static_cast<float>(mFace->GetWidth(text));
}

} // namespace vyrui::pintrix
