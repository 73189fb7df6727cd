#pragma once

#include <vyrui/Pintrix.h>

#include <QImage>

namespace vyrui::pintrix {

/// What stands behind an `Image`.
class ImageSource
{
public:
    virtual ~ImageSource() = default;

    /// In logical pixels.
    virtual QSizeF GetSize() const = 0;
    /// The best pixels for a screen of that ratio; the image carries the ratio that they have.
    virtual QImage GetPixels(qreal devicePixelRatio) const = 0;
};

/// A supplier has no state, so one serves every node.
inline constexpr SupplierInterface kSupplier;

} // namespace vyrui::pintrix
