/*
 * Reads the text of a dialog layout into a tree of elements by recursive descent, with a single
 * position that only moves forward. Accept tries a character, Expect insists on it, and both skip
 * space and comments first. Every syntax error ends in Fail, which adds the line number. Attribute
 * values stay text until GetLength converts them, so a bad number shows up only when somebody asks
 * for it.
 */
#include "controls/VindlParser.h"

#include <vyrcore/Error.h>

#include <algorithm>
#include <charconv>

namespace vyrvindl {
namespace {

constexpr std::string_view kSpace = " \t\r\n";
constexpr std::string_view kWordCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_";

class Parser
{
public:
    explicit Parser(std::string_view text)
        : mText(text)
    {}

    Element ReadDocument()
    {
        Element root = ReadElement();
        SkipSpace();
        if (mPosition != mText.size())
            Fail("the end of the text");
        return root;
    }

private:
    Element ReadElement()
    {
        Element element{ReadWord()};
        // The second Accept takes care of "()", an empty list, which must not enter the loop
        // because that demands a word.
        if (Accept('(') && !Accept(')')) {
            do {
                std::string name = ReadWord();
                Expect(':');
                // An attribute given twice keeps its last value.
                element.mAttributes[std::move(name)] = Accept('"') ? ReadRestOfString() : ReadWord();
            } while (Accept(','));
            Expect(')');
        }
        if (Accept('{')) {
            // If the text ends before the closing brace, ReadElement fails for want of a word, so
            // the loop cannot run on forever.
            while (!Accept('}'))
                element.mChildren.push_back(ReadElement());
        } else {
            Expect(';');
        }
        return element;
    }

    std::string ReadWord()
    {
        SkipSpace();
        const std::string_view word = TakeUpTo(mText.find_first_not_of(kWordCharacters, mPosition));
        if (word.empty())
            Fail("a word");
        return std::string(word);
    }

    // Expects the opening quote to be consumed already. Everything up to the next quote is kept as
    // it stands, with spaces, line breaks and "//"; there is no escape for a quote inside.
    std::string ReadRestOfString()
    {
        const std::string_view text = TakeUpTo(mText.find('"', mPosition));
        Expect('"');
        return std::string(text);
    }

    bool Accept(char character)
    {
        SkipSpace();
        if (!mText.substr(mPosition).starts_with(character))
            return false;
        ++mPosition;
        return true;
    }

    void Expect(char character)
    {
        if (!Accept(character))
            Fail({'\'', character, '\''});
    }

    void SkipSpace()
    {
        TakeUpTo(mText.find_first_not_of(kSpace, mPosition));
        // A loop, because another comment may follow on the next line.
        while (mText.substr(mPosition).starts_with("//")) {
            TakeUpTo(mText.find('\n', mPosition));
            TakeUpTo(mText.find_first_not_of(kSpace, mPosition));
        }
    }

    std::string_view TakeUpTo(std::size_t end)
    {
        // The end may be npos, when a search found nothing; substr then stops at the end of the
        // text. Advancing by the length actually taken keeps mPosition within the text, which the
        // other substr calls rely on.
        const std::string_view taken = mText.substr(mPosition, end - mPosition);
        mPosition += taken.size();
        return taken;
    }

    [[noreturn]] void Fail(const std::string& expected) const
    {
        const auto line = 1 + std::ranges::count(mText.substr(0, mPosition), '\n');
        ThrowLayoutError("expected " + expected + " in line " + std::to_string(line));
    }

    std::string_view mText;
    std::size_t mPosition = 0;
};

} // namespace

std::string_view Element::GetText(std::string_view attribute) const
{
    const auto found = mAttributes.find(attribute);
    // The view points into mAttributes, so it must not outlive the element.
    return found == mAttributes.end() ? std::string_view() : found->second;
}

float Element::GetLength(std::string_view attribute) const
{
    const std::string_view text = GetText(attribute);
    if (text.empty())
        return 0;

    unsigned length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // Rejects "12px", where reading stops early, and also "-5", " 5" and numbers too large for an
    // unsigned.
    if (error != std::errc() || end != text.data() + text.size())
        ThrowLayoutError(std::string(attribute) + " is not a whole number");
    return static_cast<float>(length);
}

Element ParseLayout(std::string_view text)
{
    return Parser(text).ReadDocument();
}

void ThrowLayoutError(const std::string& problem)
{
    throw vyrcore::Error("Invalid dialog layout: " + problem + ".");
}

} // namespace vyrvindl
