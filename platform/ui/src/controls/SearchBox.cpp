/*
 * Adds a history button and a clear button to a text field and keeps a list of recent searches.
 * Return moves the current text to the front of the history; the history button or the Down key
 * shows that list as a menu. A choice is recorded in mPopup as an index and then announced by both
 * the popup and the search box. With mHistory null nothing is recorded and no menu opens.
 */
#include <vyrui/controls/SearchBox.h>

#include "controls/ControlPainting.h"
#include "controls/DropDown.h"

#include <vyrcore/Localizer.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace vyrui::controls {
namespace {

using namespace detail;
using vyrcore::utility::MakeRef;

constexpr std::size_t kHistoryLength = 10;

constexpr int kHistoryButtonWidth = 21;
constexpr int kClearButtonWidth = 18;

constexpr char kHistoryButton[] = "history";
constexpr char kClearButton[] = "clear";

constexpr std::string_view kSearchKey = "$$$/vyrui/SearchBox/Search=Search";
constexpr std::string_view kHistoryKey = "$$$/vyrui/SearchBox/RecentSearches=Recent Searches";
constexpr std::string_view kClearKey = "$$$/vyrui/SearchBox/Clear=Clear";

using DrawGlyph = void (*)(QPainter& painter, QPointF center, const QColor& color);

void DrawMagnifier(QPainter& painter, QPointF center, const QColor& color)
{
    DrawStroke(painter, center, {QPointF(2.2, 1.7), QPointF(5, 4.5)}, color);
    painter.setPen(QPen(color, 1.3));
    painter.drawEllipse(center + QPointF(-0.5, -1), 3.6, 3.6);
}

void DrawCross(QPainter& painter, QPointF center, const QColor& color)
{
    DrawStroke(painter, center, {QPointF(-3, -3), QPointF(3, 3)}, color);
    DrawStroke(painter, center, {QPointF(-3, 3), QPointF(3, -3)}, color);
}

QToolButton* NewSideButton(QWidget* field, const UI_SearchBox& box, const char* objectName, std::string_view nameKey,
                           int width, DrawGlyph drawGlyph)
{
    // The reference to the box is used only while painting, and Painted paints only as long as the
    // node exists.
    auto* button = new Painted<QToolButton>(field, box, [&box, drawGlyph](QPainter& painter, const QToolButton& self) {
        const ControlLook look = GetLook(box, self);
        const bool atRest = look.mEnabled && !look.mHovered && !look.mPressed;
        drawGlyph(painter, QRectF(self.rect()).center(),
                  atRest ? ToQColor(ui::ColorID::SecondaryText) : GetTextColor(look));
    });
    // UpdateWidget and OpenHistory find their button again by this name.
    button->setObjectName(objectName);
    button->setAccessibleName(ToQString(vyrcore::ZString(nameKey)));
    button->setFixedWidth(width);
    // The height follows the field; the button's own size hint would otherwise count in the
    // layout.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    // A click on the button leaves the keyboard focus in the text.
    button->setFocusPolicy(Qt::NoFocus);
    // A child without its own cursor would show the text cursor of the field.
    button->setCursor(Qt::ArrowCursor);
    return button;
}

} // namespace

UI_PicturePopupListBox::UI_PicturePopupListBox()
    : mList(MakeRef<UI_ListBox>())
{}

void UI_PicturePopupListBox::Fill(const SearchHistory& history)
{
    // An index from an earlier menu would refer to the old list.
    mValue = kNoItem;
    mList->DeleteAllItems();
    for (const UTF16String& search : history) {
        auto item = MakeRef<UI_ListBoxItem>();
        item->Init(search);
        mList->AppendItem(std::move(item));
    }
}

void UI_PicturePopupListBox::Choose(int index)
{
    // Stored before notifying, so that handlers can read the chosen index.
    mValue = index;
    NotifyChangedInteractively(InteractiveChange::Finished);
}

UI_SearchBox::UI_SearchBox()
    : mPopup(MakeRef<UI_PicturePopupListBox>())
{}

bool UI_SearchBox::UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event)
{
    if (!IsDropDownKey(event) || !GetWidget())
        return UI_TextEdit::UI_DoKeyboardEvent(target, event);
    OpenHistory();
    return true;
}

QWidget* UI_SearchBox::NewWidget(QWidget* parent)
{
    auto* field = static_cast<QLineEdit*>(UI_TextEdit::NewWidget(parent));
    field->setPlaceholderText(ToQString(vyrcore::ZString(kSearchKey)));
    // Keeps the text clear of the buttons laid over both ends of the field.
    field->setTextMargins(kHistoryButtonWidth - static_cast<int>(kCornerRadius), 0, kClearButtonWidth, 0);

    auto* history = NewSideButton(field, *this, kHistoryButton, kHistoryKey, kHistoryButtonWidth, DrawMagnifier);
    auto* clear = NewSideButton(field, *this, kClearButton, kClearKey, kClearButtonWidth, DrawCross);
    Connect(history, &QToolButton::clicked, this, [this] { OpenHistory(); });
    // Clearing goes through OnEdited with an empty text, instead of emptying the QLineEdit
    // directly.
    Connect(clear, &QToolButton::clicked, this, [this] { OnEdited({}); });

    auto* layout = new QHBoxLayout(field);
    layout->setContentsMargins({});
    layout->addWidget(history);
    layout->addStretch();
    layout->addWidget(clear);
    return field;
}

void UI_SearchBox::UpdateWidget(QWidget& widget)
{
    UI_TextEdit::UpdateWidget(widget);
    // The button must exist here, which holds because CreateWidget calls NewWidget before it first
    // applies the state.
    widget.findChild<QToolButton*>(kClearButton)->setVisible(!GetValue().empty());
    // The name was just set from the tooltip; this is the fallback for a box without one.
    if (widget.accessibleName().isEmpty())
        widget.setAccessibleName(ToQString(vyrcore::ZString(kSearchKey)));
}

void UI_SearchBox::OnReturn()
{
    if (mHistory && !GetValue().empty()) {
        // Erasing first moves a repeated search instead of listing it twice: "b" entered with "a",
        // "b" gives "b", "a". The oldest entry beyond ten drops off. An empty text is left out, as
        // a menu would show it as a separator.
        std::erase(*mHistory, GetValue());
        mHistory->insert(mHistory->begin(), GetValue());
        mHistory->resize(std::min(mHistory->size(), kHistoryLength));
    }
    // Called last, so that whatever it triggers finds the history already up to date.
    UI_TextEdit::OnReturn();
}

void UI_SearchBox::OpenHistory()
{
    if (!mHistory)
        return;
    // The list and the menu are filled from the same history in the same order, so the menu's
    // index also fits the list.
    mPopup->Fill(*mHistory);

    std::vector<DropDownEntry> entries;
    for (const UTF16String& search : *mHistory)
        entries.push_back({.mText = search});
    ShowDropDown(*this, *GetWidget()->findChild<QToolButton*>(kHistoryButton), entries, [this](int index) {
        mPopup->Choose(index);
        NotifyChangedInteractively(InteractiveChange::Finished);
    });
}

} // namespace vyrui::controls
