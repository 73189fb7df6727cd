#pragma once

#include <vyrui/Node.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <type_traits>

namespace vyrmediabrowser {

/// `function` with the node first, for a control of the node to call back. The control may outlive the node, and
/// then the call does nothing; and since the host may close the panel on hearing of what the call did, the node is
/// kept until the call is over.
template <class Node, class Function>
auto Retaining(Node* node, Function function)
{
    return [ weak = vyrui::ui::WeakNodePtr<Node>(node), function ](
        auto&&... arguments) requires std::is_invocable_v<const Function&, Node&, decltype(arguments)...>
    {
        using Result = std::invoke_result_t<const Function&, Node&, decltype(arguments)...>;
        const boost::intrusive_ptr<Node> alive(weak.Get());
        if (!alive)
            return Result();
        return function(*alive, std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace vyrmediabrowser
