#pragma once

#include <PVD/CustomUIView.h>

namespace host {

/// The card provider's own view: the card's name, and how much of each kind it holds.
class CardView final : public PVD::CustomUIView
{
public:
    /// Captions, each with its value.
    using Summary = std::vector<std::pair<PVD::UTF16String, PVD::UTF16String>>;

    float GetPreferredWidth() const override;
    void SetPath(const PVD::UTF16String& path, const PVD::TypeErasedValue& state) override;
    void UI_Draw(vyrui::pintrix::Pintrix* context) override;

    /// Empty until the card has been read.
    const Summary& GetSummary() const { return *mSummary; }

private:
    PVD::UTF16String mName;

    /// One for each reading of a card. The worker holds it weakly, and gives up once it has gone.
    std::shared_ptr<Summary> mSummary = std::make_shared<Summary>();
};

} // namespace host
