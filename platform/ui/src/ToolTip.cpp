#include "ToolTip.h"

#include "Conversions.h"
#include "NodeAccess.h"

#include <QFontMetrics>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace vyrui::detail {
namespace {

/// The widget of the node whose tool tip was shown last.
QPointer<QWidget>& GetToolTipOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

/// Qt takes a tool tip for markup whenever it looks like it, so plain text is safe only as escaped markup.
QString ToMarkup(const QString& text, int width)
{
    const QString escaped = text.toHtmlEscaped();
    if (QFontMetrics(QToolTip::font()).size(0, text).width() <= width)
        return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(escaped);
    return QStringLiteral("<table width='%1'><tr><td style='white-space:pre-wrap'>%2</td></tr></table>")
        .arg(QString::number(width), escaped);
}

} // namespace

bool ShowToolTip(const ui::UI_Node& node, QPoint globalPosition)
{
    if (const ui::UI_Node* parent = node.UI_GetParent(); parent && parent->UI_DisplaysToolTipForChild(&node))
        return ShowToolTip(*parent, globalPosition);

    const UTF16String text = node.UI_GetToolTip();
    if (text.empty())
        return false;
    GetToolTipOwner() = NodeAccess::GetWidget(node);
    QToolTip::showText(globalPosition, ToMarkup(ToQString(text), NodeAccess::GetExtras(node).mToolTipWidth),
                       GetToolTipOwner());
    return true;
}

void HideToolTipOf(const ui::UI_Node& node)
{
    if (GetToolTipOwner() && GetToolTipOwner() == NodeAccess::GetWidget(node)) {
        GetToolTipOwner() = nullptr;
        QToolTip::hideText();
    }
}

} // namespace vyrui::detail
