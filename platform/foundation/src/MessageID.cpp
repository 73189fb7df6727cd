/*
 * Derives a message's identifier by rebuilding a decorated form of its class name and hashing the
 * bytes.
 */
#include <KRB/Messaging.h>

#include <boost/core/demangle.hpp>

namespace KRB {

MessageID HashMessageTypeNameToMessageID(std::string_view decoratedName)
{
    // FNV-1a. Hosts are built against these identifiers, so the hash must not change.
    constexpr MessageID kOffsetBasis = 2166136261;
    constexpr MessageID kPrime = 16777619;

    MessageID hash = kOffsetBasis;
    // The unsigned type keeps bytes above 127 from being sign-extended before the XOR.
    for (const unsigned char byte : decoratedName)
        hash = (hash ^ byte) * kPrime;
    return hash != 0 ? hash : 1;
}

UTF8String GetDecoratedTypeName(const std::type_info& type)
{
    constexpr std::string_view kScope = "::";
    const std::string qualified = boost::core::demangle(type.name());

    UTF8String decorated = ".?AV";
    std::string_view rest = qualified;
    // Takes names off the end: "KRB::FileSizeUpdated" adds "FileSizeUpdated@", then "KRB" and
    // "@@", giving ".?AVFileSizeUpdated@KRB@@".
    for (auto scope = rest.rfind(kScope); scope != rest.npos; scope = rest.rfind(kScope)) {
        decorated.append(rest.substr(scope + kScope.size())).append("@");
        rest = rest.substr(0, scope);
    }
    return decorated.append(rest).append("@@");
}

} // namespace KRB
