#include "tagreader/TagText.h"

#include "tagreader/MediaFile.h"

#include <algorithm>
#include <bit>

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t ByteOrderMark = 0xFEFF;
constexpr char32_t SwappedByteOrderMark = 0xFFFE;
constexpr char32_t HighSurrogates = 0xD800;
constexpr char32_t LowSurrogates = 0xDC00;
constexpr char32_t SurrogatesEnd = 0xE000;
constexpr char32_t FirstPairedCharacter = 0x10000;
constexpr char32_t LastCharacter = 0x10FFFF;

bool IsCharacter(char32_t code)
{
    return code < HighSurrogates || (code >= SurrogatesEnd && code <= LastCharacter);
}

} // namespace

std::u32string FromSingleByte(std::string_view bytes)
{
    constexpr std::u32string_view From0x80 = U"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
    static_assert(From0x80.size() == 0x20);

    std::u32string text;
    for (const unsigned char byte : bytes)
        text += byte >= 0x80 && byte < 0xA0 ? From0x80[byte - 0x80] : byte;
    return text;
}

std::u32string FromUtf16(std::string_view bytes, bool bigEndian)
{
    std::u32string text;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const char32_t first = ByteAt(bytes, at);
        const char32_t second = ByteAt(bytes, at + 1);
        const char32_t unit = bigEndian ? first << 8 | second : second << 8 | first;
        const bool endsPair = unit >= LowSurrogates && unit < SurrogatesEnd && !text.empty() &&
                              text.back() >= HighSurrogates && text.back() < LowSurrogates;
        if (endsPair)
            text.back() =
                FirstPairedCharacter + ((text.back() - HighSurrogates) << 10) + unit - LowSurrogates;
        else if (unit == SwappedByteOrderMark)
            bigEndian = !bigEndian;
        else if (unit != ByteOrderMark)
            text += unit;
    }
    return text;
}

std::u32string FromUtf8(std::string_view bytes)
{
    std::u32string text;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::uint8_t lead = ByteAt(bytes, at++);
        const int length = std::countl_one(lead);
        char32_t code = lead & (0x7F >> length);
        int missing = std::max(length - 1, 0);
        for (; missing > 0 && (ByteAt(bytes, at) & 0xC0) == 0x80; --missing)
            code = code << 6 | (ByteAt(bytes, at++) & 0x3F);
        text += missing > 0 || length == 1 || length > 4 ? Replacement : code;
    }
    return text;
}

std::string ToUtf8(std::u32string_view text)
{
    constexpr int Leads[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string bytes;
    for (const char32_t given : text) {
        const char32_t code = IsCharacter(given) ? given : Replacement;
        int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
        bytes += static_cast<char>(Leads[following] | code >> 6 * following);
        while (following-- > 0)
            bytes += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
    }
    return bytes;
}

std::u32string CleanTagText(std::u32string text)
{
    constexpr char32_t FirstKept = 20;
    std::erase_if(text, [](char32_t character) { return character < FirstKept; });
    return text;
}

int LeadingNumber(std::u32string_view text)
{
    constexpr std::int64_t Largest = 999'999'999;
    std::int64_t number = 0;
    for (const char32_t digit : text.substr(0, text.find_first_not_of(U"0123456789")))
        number = std::min(number * 10 + (digit - U'0'), Largest);
    return static_cast<int>(number);
}
