#pragma once

namespace vyrcore::geom {

template <class T>
struct PointT
{
    T x{};
    T y{};

    friend bool operator==(const PointT&, const PointT&) = default;
};

template <class T>
struct SizeT
{
    T width{};
    T height{};

    friend bool operator==(const SizeT&, const SizeT&) = default;
};

template <class T>
struct RectT
{
    T x{};
    T y{};
    T width{};
    T height{};

    T Right() const { return x + width; }
    T Bottom() const { return y + height; }
    bool IsEmpty() const { return !(width > 0 && height > 0); }

    friend bool operator==(const RectT&, const RectT&) = default;
};

using PointF = PointT<float>;
using SizeF = SizeT<float>;
using RectF = RectT<float>;

} // namespace vyrcore::geom
