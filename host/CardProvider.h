#pragma once

#include <PVD/Provider.h>

namespace host {

inline const PVD::UTF16String kCardProviderID = u"host.camera-card";

/// Shows a camera's card, which is any folder that holds "DCIM", as one list of all the clips below it.
///
/// It is also the example of a provider. The first two operations are all that one needs: the tree is left to the
/// directory provider, and project items to the host's import hook. The other three add a view of its own.
class CardProvider final : public PVD::Provider
{
public:
    CardProvider();

    PVD::Suitability CanProvideFor(const PVD::UTF16String& path, const PVD::TypeErasedValue& state,
                                   const PVD::DirectoryContents& contents,
                                   const PVD::AbortFunction& isAborted) const override;
    void ReadContent(const PVD::ContentQuery& query, PVD::ContentReply reply) override;

    bool HasCustomUI() const override { return true; }
    std::optional<PVD::CustomUIButton> GetCustomUIButton() const override;
    boost::intrusive_ptr<PVD::CustomUIView> CreateCustomUIView(const PVD::UTF16String& path,
                                                               const PVD::TypeErasedValue& state) override;
};

} // namespace host
