#include "Process.h"

#include <vyrcore/Error.h>
#include <vyrcore/Executor.h>
#include <vyrmediabrowser/ThumbnailRequestor.h>

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace host {
namespace {

using namespace std::chrono_literals;

// Ample for aborted work to notice, and short enough to feel like quitting.
constexpr auto kPatienceWithWorkers = 1500ms;

int sSignalPipe[2];

void OnQuitSignal(int)
{
    const int savedError = errno;
    std::ignore = ::write(sSignalPipe[1], "", 1);
    errno = savedError;
}

/// From now on the signals wait in the pipe.
void CatchQuitSignals()
{
    if (::pipe2(sSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::system_error(errno, std::generic_category(), "can't catch signals");
    // A hang-up, as when the terminal goes, ends the program as a request to quit does.
    for (const int quit : {SIGINT, SIGTERM, SIGHUP})
        std::signal(quit, OnQuitSignal);
    // Whoever reads the event log may go away; the state is still to be saved.
    std::signal(SIGPIPE, SIG_IGN);
}

/// Qt's answer to a missing display is a page of advice and an abort.
void HandleStartUpMessage(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg)
        return;
    const std::string display = qgetenv("DISPLAY").toStdString();
    vyrcore::LogError(display.empty() ? "there is no display to open a window on (DISPLAY is not set)"
                                      : "can't open a window on the display '" + display + "'");
    std::_Exit(EXIT_FAILURE);
}

void HandleMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Qt makes do without that folder, and so there is nothing for the user to know.
    if (type != QtDebugMsg && type != QtInfoMsg && !text.contains(u"XDG_RUNTIME_DIR"))
        vyrcore::LogError(text.toStdString());
    // Qt says this as it loses the display, and then calls exit() with the workers still reading and decoding, so
    // that the destructors of statics would run beneath them. The state is on disk but for its last second: the
    // program ends as Qt would end it, without them.
    if (text.startsWith(u"The X11 connection broke"))
        std::_Exit(EXIT_FAILURE);
}

void WaitForWorkersOrExit()
{
    if (!vyrcore::threads::WaitForIdleExecutors(kPatienceWithWorkers))
        std::_Exit(EXIT_SUCCESS);
}

} // namespace

std::unique_ptr<QApplication> StartApplication()
{
    CatchQuitSignals();

    // The command line is the program's alone.
    static char sName[] = "mediabrowser";
    static char* sArguments[] = {sName, nullptr};
    static int sArgumentCount = 1;
    qInstallMessageHandler(HandleStartUpMessage);
    auto application = std::make_unique<QApplication>(sArgumentCount, sArguments);
    qInstallMessageHandler(HandleMessage);

    auto* signal = new QSocketNotifier(sSignalPipe[0], QSocketNotifier::Read, application.get());
    // The pipe is left full, so that a loop that begins while the others are ending ends too.
    QObject::connect(signal, &QSocketNotifier::activated, [] { QCoreApplication::exit(EXIT_SUCCESS); });
    return application;
}

void FinishBackgroundWork()
{
    // Releasing the thumbnail executor would wait for its work without limit.
    WaitForWorkersOrExit();
    vyrmediabrowser::ReleaseThumbExtractExecutor();

    // Workers have left their last references for this thread to drop.
    while (vyrcore::threads::MainThreadQueue::Drain(kPatienceWithWorkers)) {
    }
    WaitForWorkersOrExit();
}

} // namespace host
