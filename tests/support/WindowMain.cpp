#include "support/MainLoop.h"
#include "support/TestProcess.h"

#include <vyrui/Embedding.h>

#include <QApplication>

namespace {

QtMessageHandler sDefaultHandler = nullptr;

/// The offscreen platform remarks on everything that it leaves out, which would bury the warnings that matter.
void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.startsWith(u"This plugin does not support") && !text.contains(u"XDG_RUNTIME_DIR"))
        sDefaultHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    support::TestProcess process(argc, argv);

    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" OFFSCREEN_CONFIGURATION);
    sDefaultHandler = qInstallMessageHandler(HandleMessage);
    const QApplication application(argc, argv);
    // Otherwise two pictures of a text field would differ by chance.
    QApplication::setCursorFlashTime(0);
    vyrui::StartToolkit();

    support::SetEventPump([] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    return process.Run();
}

// The font configuration is never freed, and is held by offsets that the leak checker can't follow.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
