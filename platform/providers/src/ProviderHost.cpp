#include <PVD/ProviderHost.h>

#include "Containers.h"
#include "PendingRequest.h"
#include "ProviderRegistry.h"

#include <algorithm>

namespace PVD {
namespace {

using vyrcore::threads::Lane;

/// A request whose provider is yet to be found. That happens on the worker, since providers may look at the disk.
template <class Value, class Message>
class HostRequest : public PendingRequest<Value, Message>
{
protected:
    HostRequest(ContentQuery query, const KRB::ImmutableString& station, Lane lane)
        : PendingRequest<Value, Message>(station, lane)
        , mQuery(std::move(query))
    {}

    ProviderList FindProviders() const
    {
        return ProviderRegistry::Get().FindProviders(mQuery.mPath, mQuery.mProviderState,
                                                     [this] { return this->IsAborted(); });
    }

    const ContentQuery mQuery;
};

bool ListsContainers(const ProviderWrapper* provider)
{
    return provider->GetProvider().GetDescription().mListsContainers;
}

class ProviderListRequest final : public HostRequest<ProviderList, GetProviderListMessage>
{
public:
    ProviderListRequest(const UTF16String& path, const TypeErasedValue& state, const KRB::ImmutableString& station)
        : HostRequest({path, state}, station, Lane::Normal)
    {
        mMessage.mPath = path;
    }

    void Process() override { Complete(FindProviders(), KRB::kSuccess); }

private:
    void Store(ProviderList providers) override { mMessage.mProviders = std::move(providers); }
};

class DefaultContentRequest final : public HostRequest<ItemMap, GetDefaultContentMessage>
{
public:
    DefaultContentRequest(KRB::ObjectPtr<DefaultContentRequestData> data, const KRB::ImmutableString& station)
        : HostRequest({data->mPath, data->mProviderState, {kPathField, kNameField, kStateField}, data->mMediaOnly},
                      station, Lane::Normal)
        , mWantedProviderID(data->mProviderID)
    {
        mMessage.mRequestData = std::move(data);
    }

    void Process() override
    {
        const ContentReply reply(Ref());
        ProviderWrapper* provider = ChooseProvider();
        mMessage.mProvider = provider;
        if (provider)
            provider->GetProvider().ReadContainers(mQuery, reply);
        else
            reply.Fail();
    }

private:
    ProviderWrapper* ChooseProvider() const
    {
        ProviderList providers = FindProviders();
        const auto prefer = [&providers](const auto& isPreferred) {
            if (std::ranges::any_of(providers, isPreferred))
                std::erase_if(providers, std::not_fn(isPreferred));
        };
        if (mQuery.mMediaOnly)
            prefer([](const ProviderWrapper* provider) { return !provider->IsProjectBasedProvider(); });
        prefer(&ListsContainers);
        prefer([this](const ProviderWrapper* provider) { return provider->GetIdentification() == mWantedProviderID; });
        return providers.empty() ? nullptr : providers.front();
    }

    void Store(ItemMap items) override { mMessage.mItems = boost::make_shared<ItemMap>(std::move(items)); }

    const UTF16String mWantedProviderID;
};

class PossibleContentRequest final : public HostRequest<bool, HasPossibleDirectoryContentMessage>
{
public:
    PossibleContentRequest(KRB::ObjectPtr<HasPossibleDirectoryContentRequestData> data,
                           const KRB::ImmutableString& station)
        : HostRequest({data->mPath, data->mProviderState}, station, Lane::Background)
    {
        mMessage.mPath = data->mPath;
        mMessage.mRequestData = std::move(data);
    }

    void Process() override
    {
        const PossibleContentReply reply(Ref());
        const ProviderList providers = FindProviders();
        if (const auto found = std::ranges::find_if(providers, ListsContainers); found != providers.end())
            (*found)->GetProvider().ReadHasContainers(mQuery, reply);
        else
            reply.Answer(false);
    }

private:
    void Store(bool canHaveContent) override { mMessage.mCanHaveContent = canHaveContent; }
};

template <class Predicate>
bool IsServedByAny(const UTF16String& path, const TypeErasedValue& state, Predicate counts)
{
    const DirectoryContents contents(path);
    return std::ranges::any_of(ProviderRegistry::Get().GetAll(), [&](const ProviderWrapper* provider) {
        return counts(*provider) && provider->CanProvideFor(path, state, contents, {}) != Suitability::None;
    });
}

} // namespace

const UTF16String ProviderHost::sBestProvider = u"pvd.best";
const KRB::ImmutableString ProviderHost::sProviderHostStation = KRB::StationRegistry::RegisterUniqueStation();

ProviderWrapper* ProviderHost::RegisterProvider(std::shared_ptr<Provider> provider)
{
    return ProviderRegistry::Get().Add(std::move(provider));
}

void ProviderHost::WithdrawProvider(const ProviderWrapper* provider)
{
    ProviderRegistry::Get().Withdraw(provider);
}

std::vector<ProviderWrapper*> ProviderHost::GetAllProviders()
{
    return ProviderRegistry::Get().GetAll();
}

bool ProviderHost::IsDefaultDirectoryAssetProvider(const UTF16String& providerID)
{
    return providerID == kDirectoryProviderID;
}

bool ProviderHost::HasProvider(const UTF16String& path, const TypeErasedValue& state, bool ignoreProjectBased)
{
    return IsServedByAny(path, state, [ignoreProjectBased](const ProviderWrapper& provider) {
        return !(ignoreProjectBased && provider.IsProjectBasedProvider());
    });
}

bool ProviderHost::HasProjectBasedProvider(const UTF16String& path, const TypeErasedValue& state)
{
    return IsServedByAny(path, state, std::mem_fn(&ProviderWrapper::IsProjectBasedProvider));
}

ProviderRequestRef ProviderHost::RequestProviderList(const UTF16String& path, const TypeErasedValue& state,
                                                     const KRB::ImmutableString& station)
{
    return KRB::Make<ProviderListRequest>(path, state, station)->StartOn(ReadQueue::Containers);
}

ProviderRequestRef ProviderHost::RequestDefaultProviderContent(KRB::ObjectPtr<DefaultContentRequestData> data,
                                                               const KRB::ImmutableString& station)
{
    VYR_REQUIRE(data != nullptr);
    const ReadQueue queue = IsRootContainer(data->mPath) ? ReadQueue::Roots : ReadQueue::Containers;
    return KRB::Make<DefaultContentRequest>(std::move(data), station)->StartOn(queue);
}

ProviderRequestRef
ProviderHost::RequestHasPossibleDirectoryContent(KRB::ObjectPtr<HasPossibleDirectoryContentRequestData> data,
                                                 const KRB::ImmutableString& station)
{
    VYR_REQUIRE(data != nullptr);
    return KRB::Make<PossibleContentRequest>(std::move(data), station)->StartOn(ReadQueue::Lookahead);
}

} // namespace PVD
