#include "Conversions.h"

#include "FontFace.h"
#include "ImageSource.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vyrui::detail {
namespace {

constexpr std::pair<ui::Modifier, Qt::KeyboardModifier> kModifiers[] = {
    {ui::Modifier::Alt, Qt::AltModifier},
    {ui::Modifier::Extend, Qt::ShiftModifier},
    {ui::Modifier::Toggle, Qt::ControlModifier},
    {ui::Modifier::Meta, Qt::MetaModifier},
};

constexpr std::pair<ui::MouseButton, Qt::MouseButton> kButtons[] = {
    {ui::MouseButton::Left, Qt::LeftButton},
    {ui::MouseButton::Middle, Qt::MiddleButton},
    {ui::MouseButton::Right, Qt::RightButton},
};

constexpr std::pair<ui::KeyboardCode, Qt::Key> kKeys[] = {
    {ui::KeyboardCode::Backspace, Qt::Key_Backspace},
    {ui::KeyboardCode::Tab, Qt::Key_Tab},
    {ui::KeyboardCode::Tab, Qt::Key_Backtab},
    {ui::KeyboardCode::Space, Qt::Key_Space},
    {ui::KeyboardCode::Return, Qt::Key_Return},
    {ui::KeyboardCode::Enter, Qt::Key_Enter},
    {ui::KeyboardCode::Escape, Qt::Key_Escape},
    {ui::KeyboardCode::Delete, Qt::Key_Delete},
    {ui::KeyboardCode::Home, Qt::Key_Home},
    {ui::KeyboardCode::End, Qt::Key_End},
    {ui::KeyboardCode::PageUp, Qt::Key_PageUp},
    {ui::KeyboardCode::PageDown, Qt::Key_PageDown},
    {ui::KeyboardCode::Left, Qt::Key_Left},
    {ui::KeyboardCode::Right, Qt::Key_Right},
    {ui::KeyboardCode::Up, Qt::Key_Up},
    {ui::KeyboardCode::Down, Qt::Key_Down},
};

/// One half of the first pair whose other half is `key`.
template <class Result, class Table, class Key>
Result Translate(const Table& table, Key key, Result otherwise)
{
    const auto found = std::ranges::find_if(table, [key](const auto& pair) { return std::get<Key>(pair) == key; });
    return found == std::end(table) ? otherwise : std::get<Result>(*found);
}

} // namespace

QString ToQString(UTF16View text)
{
    QString result = QStringView(text).toString();
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (result.at(i).isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate())
            ++i;
        else if (result.at(i).isSurrogate())
            result[i] = QChar::ReplacementCharacter;
    }
    return result;
}

QString ToSingleLine(UTF16View text)
{
    QString result = ToQString(text);
    for (QChar& unit : result) {
        if (unit.category() == QChar::Other_Control || unit == QChar::LineSeparator ||
            unit == QChar::ParagraphSeparator)
            unit = QChar::Space;
    }
    return result;
}

QString ToMenuText(UTF16View text)
{
    return ToSingleLine(text).replace(u'&', QStringLiteral("&&"));
}

UTF16String FromQString(const QString& text)
{
    return text.toStdU16String();
}

QColor ToQColor(const pintrix::ColorRGBA& color)
{
    QColor result(color.red, color.green, color.blue);
    result.setAlphaF(std::clamp(color.alpha, 0.0f, 1.0f));
    return result;
}

QColor ToQColor(ui::ColorID id)
{
    return ToQColor(ui::GetColor(id));
}

const QFont& ToQFont(const pintrix::Font& font)
{
    return font.GetFace().GetFont();
}

QPixmap ToQPixmap(const pintrix::Image& image, qreal devicePixelRatio)
{
    // A copy, because the pixmap may outlive wrapped memory.
    return image ? QPixmap::fromImage(image.GetSource()->GetPixels(devicePixelRatio).copy()) : QPixmap();
}

ui::Modifiers FromQt(Qt::KeyboardModifiers modifiers)
{
    ui::Modifiers result;
    for (const auto& [ours, theirs] : kModifiers) {
        if (modifiers.testFlag(theirs))
            result = result | ours;
    }
    return result;
}

Qt::KeyboardModifiers ToQt(ui::Modifiers modifiers)
{
    Qt::KeyboardModifiers result;
    for (const auto& [ours, theirs] : kModifiers)
        result.setFlag(theirs, modifiers.Has(ours));
    return result;
}

ui::MouseButton FromQt(Qt::MouseButton button)
{
    return Translate(kButtons, button, ui::MouseButton::None);
}

Qt::MouseButton ToQt(ui::MouseButton button)
{
    return Translate(kButtons, button, Qt::NoButton);
}

ui::KeyboardCode FromQt(Qt::Key key)
{
    return Translate(kKeys, key, ui::KeyboardCode::Other);
}

Qt::Key ToQt(ui::KeyboardCode code)
{
    return Translate(kKeys, code, Qt::Key_unknown);
}

QRect ToPixels(const RectF& rect)
{
    const auto nearest = [](float edge) {
        constexpr float kLimit = QWIDGETSIZE_MAX / 2;
        return std::isnan(edge) ? 0 : static_cast<int>(std::floor(std::clamp(edge, -kLimit, kLimit) + 0.5f));
    };
    const int left = nearest(rect.x);
    const int top = nearest(rect.y);
    return {left, top, nearest(rect.Right()) - left, nearest(rect.Bottom()) - top};
}

} // namespace vyrui::detail
