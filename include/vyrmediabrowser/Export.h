#pragma once

/// Marks what a host may use; everything else in the library is hidden.
#define VYRMEDIABROWSER_API __attribute__((visibility("default")))
