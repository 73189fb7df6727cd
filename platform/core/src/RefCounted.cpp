/*
 * Frees the object with delete, so it must come from new.
 */
#include <vyrcore/RefCounted.h>

namespace vyrcore::utility {

void RefCountedInterface::Destroy() const
{
    delete this;
}

} // namespace vyrcore::utility
