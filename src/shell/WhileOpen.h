#pragma once

#include <vyrui/Node.h>

#include <type_traits>

namespace vyrmediabrowser {

/// `function` with the node first, for a control of the node to call back. Once the node has been closed the call
/// does nothing, and the control may outlive the node.
template <class Node, class Function>
auto WhileOpen(Node* node, Function function)
{
    return [ weak = vyrui::ui::WeakNodePtr<Node>(node), function ](
        auto&&... arguments) requires std::is_invocable_v<const Function&, Node&, decltype(arguments)...>
    {
        using Result = std::invoke_result_t<const Function&, Node&, decltype(arguments)...>;
        Node* open = weak.Get();
        if (!open || open->UI_IsClosed())
            return Result();
        return function(*open, std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace vyrmediabrowser
