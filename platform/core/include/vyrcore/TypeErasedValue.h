#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <boost/smart_ptr/intrusive_ref_counter.hpp>

#include <concepts>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace vyrcore {

/// Holds a value of any comparable type, or nothing. The value can't be changed and copies share it,
/// so a copy costs one atomic increment and may go to any thread.
class TypeErasedValue
{
public:
    TypeErasedValue() = default;

    template <class T, std::enable_if_t<!std::is_same_v<std::decay_t<T>, TypeErasedValue>, int> = 0>
    explicit TypeErasedValue(T&& value)
        : mHolder(new Holder<std::decay_t<T>>(std::forward<T>(value)))
    {}

    bool empty() const { return !mHolder; }

    /// The value when it is a `T`, else null.
    template <class T>
    const T* GetIf() const
    {
        const HolderBase* holder = mHolder.get();
        return holder && typeid(*holder) == typeid(Holder<T>) ? &static_cast<const Holder<T>*>(holder)->mValue
                                                              : nullptr;
    }

    /// Both empty, or of the same type and equal.
    friend bool operator==(const TypeErasedValue& a, const TypeErasedValue& b)
    {
        return a.mHolder == b.mHolder || (a.mHolder && a.mHolder->Equals(b));
    }

private:
    struct HolderBase : boost::intrusive_ref_counter<HolderBase>
    {
        virtual ~HolderBase() = default;
        virtual bool Equals(const TypeErasedValue& other) const = 0;
    };

    template <class T>
    struct Holder final : HolderBase
    {
        explicit Holder(T value)
            : mValue(std::move(value))
        {}
        bool Equals(const TypeErasedValue& other) const override
        {
            const T* value = other.GetIf<T>();
            return value && *value == mValue;
        }
        const T mValue;
    };

    boost::intrusive_ptr<const HolderBase> mHolder;
};

} // namespace vyrcore
