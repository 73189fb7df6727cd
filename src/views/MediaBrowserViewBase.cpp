/*
 * Defines the defaulted destructor of MediaBrowserViewBase in a single place.
 */
#include <vyrmediabrowser/MediaBrowserViewBase.h>

namespace vyrmediabrowser {

MediaBrowserViewBase::~MediaBrowserViewBase() = default;

} // namespace vyrmediabrowser
