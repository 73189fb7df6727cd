#pragma once

#include <boost/function.hpp>
#include <boost/smart_ptr/make_shared_object.hpp>

#include <utility>

namespace vyrcore {

/// A function object shared between its caller and whoever supplied it, who withdraws by emptying it.
template <class Signature>
using Callback = boost::shared_ptr<boost::function<Signature>>;

template <class Signature, class Function>
Callback<Signature> MakeCallback(Function&& function)
{
    return boost::make_shared<boost::function<Signature>>(std::forward<Function>(function));
}

/// Whether the callback is there and has not been withdrawn.
template <class Signature>
bool IsInstalled(const Callback<Signature>& callback)
{
    return callback && !callback->empty();
}

} // namespace vyrcore
