#pragma once

#include <memory>

class QApplication;

/// How the program starts and ends.
namespace host {

/// Without a display it says so in one line, and ends the process. SIGINT, SIGTERM and SIGHUP end the application's
/// event loop, and the loops of any menu, dialog or drag within it.
std::unique_ptr<QApplication> StartApplication();

/// Lets the background work come to its end, once the panel has gone and everything is saved. When some of it hangs,
/// as on a dead drive, it ends the process at once, with success.
void FinishBackgroundWork();

} // namespace host
