#include "decoder/QuenmossDecode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view Symbols = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-";
constexpr int BitsPerSymbol = 6;
constexpr int BitsPerByte = 8;
constexpr std::uint8_t Mask = 0x5E;
constexpr char Separator = '.';
constexpr std::size_t MaxFieldLength = 127;

// A byte that is no symbol counts as 0.
constexpr std::array<std::uint8_t, 256> BuildDecodeTable()
{
    std::array<std::uint8_t, 256> table{};
    for (std::size_t value = 0; value < Symbols.size(); ++value)
        table[static_cast<std::uint8_t>(Symbols[value])] = static_cast<std::uint8_t>(value);
    return table;
}

constexpr auto DecodeTable = BuildDecodeTable();

// An accented letter takes the place of one symbol, however many bytes UTF-8 spends on it.
std::string OneBytePerCharacter(const std::string& text)
{
    std::string bytes;
    for (const char byte : text) {
        const bool continues = (byte & 0xC0) == 0x80 && !bytes.empty() && (bytes.back() & 0xC0) == 0xC0;
        if (!continues)
            bytes += byte;
    }
    return bytes;
}

void AppendLatin1(std::string& utf8, std::uint8_t character)
{
    if (character < 0x80) {
        utf8 += static_cast<char>(character);
    } else {
        utf8 += static_cast<char>(0xC0 | character >> 6);
        utf8 += static_cast<char>(0x80 | (character & 0x3F));
    }
}

// Takes a separator and the field behind it off the front of `rest`; an empty field takes everything.
std::string_view TakeField(std::string_view& rest)
{
    if (!rest.starts_with(Separator))
        return {};
    const std::size_t end = std::min(rest.find(Separator, 1), rest.size());
    const std::string_view field = rest.substr(1, end - 1);
    rest.remove_prefix(field.empty() ? rest.size() : end);
    return field.substr(0, MaxFieldLength);
}

// Bits that do not fill a last byte are dropped, and a zero byte ends the text.
std::string DecodeField(std::string_view field)
{
    std::string text;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char symbol : field) {
        bits = bits << BitsPerSymbol | DecodeTable[static_cast<std::uint8_t>(symbol)];
        bitCount += BitsPerSymbol;
        if (bitCount < BitsPerByte)
            continue;
        bitCount -= BitsPerByte;
        const auto character = static_cast<std::uint8_t>(bits >> bitCount ^ Mask);
        if (character == 0)
            break;
        AppendLatin1(text, character);
    }
    return text;
}

} // namespace

void QuenmossDecode::SetScanText(const std::string& sScanText)
{
    const std::string line = OneBytePerCharacter(sScanText);
    std::string_view rest = line;
    m_serialNo = DecodeField(TakeField(rest));
    m_codeType = DecodeField(TakeField(rest));
    m_barCode = DecodeField(TakeField(rest));
}
