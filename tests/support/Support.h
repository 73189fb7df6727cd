#pragma once

// All that a test without a window needs.

#include "support/Gate.h"
#include "support/MainLoop.h"
#include "support/MessageRecorder.h"
#include "support/Printers.h"
#include "support/TemporaryFolder.h"
#include "support/TemporaryProfile.h"

#include <gmock/gmock.h>
