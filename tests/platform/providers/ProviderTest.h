/*
 * Turns the asynchronous requests to the providers into plain calls for tests. Each helper sends
 * its request with the fixture's station as the address, then blocks until the recorder has a
 * reply of the matching message type. All helpers share that one station and recorder, so requests
 * have to be made one after another.
 */
#pragma once

#include "support/MessageRecorder.h"
#include "support/TemporaryFolder.h"

#include <PVD/FileItems.h>
#include <PVD/ProviderHost.h>
#include <PVD/ProviderWrapper.h>

#include <gmock/gmock.h>

namespace PVD {

/// Asks the providers as the panel does, and waits for their replies.
class ProviderTest : public testing::Test
{
protected:
    // The favorites are held by ProviderHost and outlive the fixture, so a test that adds some
    // would otherwise change what the next one sees.
    ~ProviderTest() override { ProviderHost::ModifyFavorites({}, ProviderHost::FavoritesChange::Replace); }

    static ProviderWrapper* Directory() { return ProviderHost::GetAllProviders().front(); }

    static std::vector<UTF16String> Keys(const SharedItemMap& items)
    {
        std::vector<UTF16String> keys;
        for (const auto& [key, fields] : *items)
            keys.push_back(key);
        return keys;
    }

    template <class Message>
    Message NextReply()
    {
        // The reply is copied before the recorder is emptied. Without the Clear, a later wait for
        // the same type could be met by this old reply.
        const auto message = mReplies.WaitFor<Message>();
        mReplies.Clear();
        return message;
    }

    std::vector<ProviderWrapper*> ProvidersOf(const UTF16String& path)
    {
        ProviderHost::RequestProviderList(path, {}, mStation);
        return NextReply<GetProviderListMessage>().mProviders;
    }

    SharedItemMap ContentOf(const UTF16String& path, const FieldSet& fields = {kPathField, kNameField})
    {
        // The provider list has been received before the content request goes out. If no provider
        // takes the path, at() throws.
        ProvidersOf(path).at(0)->RequestContent(path, {}, fields, mStation);
        const auto reply = NextReply<GetContentMessage>();
        // An ASSERT needs a function that returns void, so after a failure the items are still
        // returned.
        EXPECT_EQ(reply.mResult, KRB::kSuccess);
        return reply.mItems;
    }

    GetDefaultContentMessage DefaultContentOf(const UTF16String& path,
                                              const UTF16String& providerID = ProviderHost::sBestProvider,
                                              bool mediaOnly = false)
    {
        ProviderHost::RequestDefaultProviderContent(
            boost::make_shared<DefaultContentRequestData>(path, TypeErasedValue(), providerID, mediaOnly), mStation);
        return NextReply<GetDefaultContentMessage>();
    }

    bool CanHaveContent(const UTF16String& path)
    {
        ProviderHost::RequestHasPossibleDirectoryContent(
            boost::make_shared<HasPossibleDirectoryContentRequestData>(path, TypeErasedValue()), mStation);
        return NextReply<HasPossibleDirectoryContentMessage>().mCanHaveContent;
    }

    const support::TemporaryFolder mFolder;
    // Declared before the recorder, which is built from it and has to be destroyed first.
    const KRB::UniqueStation mStation;
    support::MessageRecorder mReplies{mStation};
};

} // namespace PVD
