#pragma once

#include <vyrui/Node.h>

class QMimeData;
class QString;

/// Where the toolkit meets a Qt Widgets application.
namespace vyrui {

/// Call it once the `QApplication` exists, and before any node is shown. It gives the application the theme, routes
/// its input to nodes, and has its event loop run the timers and the calls posted to the user-interface thread.
void StartToolkit();

/// A widget that shows `root`, keeps it as large as itself, and holds a reference to it until it is destroyed.
/// It belongs to `parent`, or to the caller when there is none.
QWidget* CreateHostWidget(ui::UI_NodePtr root, QWidget* parent = nullptr);

/// What a drag carries, for a drop target that is one of the host's own widgets.
datatransfer::OS_ReceiveData ReadDrag(const QMimeData& data);

/// Any text, such as a file name, as one line that one of the host's own widgets can show.
QString ToDisplayText(UTF16View text);

} // namespace vyrui
