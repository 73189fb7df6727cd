#pragma once

#include <vyrui/Pintrix.h>

#include <QCache>
#include <QFontMetricsF>
#include <QGlyphRun>

namespace vyrui::pintrix {

/// A font at one size, which lives as long as the process. Shaping a text costs far more than drawing it,
/// so the texts that were measured or drawn lately are remembered.
class FontFace
{
public:
    /// Glyphs placed from the left end of their baseline.
    struct Line
    {
        QList<QGlyphRun> mRuns;
        qreal mWidth = 0;
    };

    static FontFace& Get(UTF16View name, float size);

    FontFace(UTF16View name, float size);

    const QFont& GetFont() const { return mFont; }
    const QFontMetricsF& GetMetrics() const { return mMetrics; }
    qreal GetWidth(UTF16View text);
    /// Good until the next call.
    const Line& GetLine(UTF16View text, TextTruncation truncation, qreal maximumWidth);

private:
    struct LineKey
    {
        QString mText;
        Qt::TextElideMode mElision;
        int mRoom;

        friend bool operator==(const LineKey&, const LineKey&) = default;
        friend size_t qHash(const LineKey& key, size_t seed) { return qHashMulti(seed, key.mText, key.mRoom); }
    };

    qreal Measure(const QString& text);
    Line Shape(const QString& text) const;

    QFont mFont;
    QFontMetricsF mMetrics;
    QCache<QString, qreal> mWidths;
    QCache<LineKey, Line> mLines;
};

} // namespace vyrui::pintrix
