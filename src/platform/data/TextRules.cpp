#include "platform/data/TextRules.h"

#include <QString>

#include <array>

namespace {

constexpr unsigned char FirstNonAscii = 0x80;

constexpr char32_t FoldedAscii(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

// Reads the character at `at`, case-folded, and moves past it. Malformed bytes give some value.
inline char32_t Take(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < FirstNonAscii)
        return FoldedAscii(lead);
    int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t code = lead & (0x3F >> following);
    for (; following > 0 && at < text.size() && (text[at] & 0xC0) == 0x80; --following)
        code = code << 6 | (text[at++] & 0x3F);
    return code > QChar::LastValidCodePoint ? code : QChar::toCaseFolded(code);
}

// Where a folded ASCII character sorts: the four marks that follow "z" go in front with the others.
constexpr int AsciiRank(char32_t code)
{
    return code > 'z' ? 'z' - int(code) : int(code);
}

// The character that a letter or mark sorts with: the letter without its accent, or an ASCII mark.
char16_t PlainForm(QChar character)
{
    // Letters that Unicode does not take apart, and the marks that have a twin on the keyboard.
    constexpr std::u16string_view Pairs = u"æaðdđdħhıiłløoœoßs“\"”\"„\"«\"»\"‘'’'‚'¿?¡!….‐-–-—-";
    for (std::size_t pair = 0; pair < Pairs.size(); pair += 2) {
        if (Pairs[pair] == character.unicode())
            return Pairs[pair + 1];
    }
    if (character.isSpace())
        return u' ';
    if (character.isPunct() || character.isSymbol())
        return u'*';
    return QString(character).normalized(QString::NormalizationForm_KD).front().toCaseFolded().unicode();
}

int Rank(char32_t code)
{
    constexpr char32_t End = 0x3040; // past the Latin, Greek and Cyrillic letters, and the marks
    static const auto Table = [] {
        std::array<char16_t, End> table{};
        for (char16_t character = 0; character < End; ++character)
            table[character] = character < FirstNonAscii ? character : PlainForm(character);
        return table;
    }();
    const char32_t plain = code < End ? Table[code] : code;
    return plain < FirstNonAscii ? AsciiRank(plain) : int(plain);
}

// The first position from `at` on where `wanted` could begin.
std::size_t SkipTo(std::string_view text, std::size_t at, char32_t wanted)
{
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= FirstNonAscii || FoldedAscii(byte) == wanted)
            break;
    }
    return at;
}

} // namespace

int CompareForLists(std::string_view a, std::string_view b)
{
    std::size_t inA = 0;
    std::size_t inB = 0;
    int byAccent = 0;
    while (inA < a.size() && inB < b.size()) {
        const char32_t fromA = Take(a, inA);
        const char32_t fromB = Take(b, inB);
        if (fromA == fromB)
            continue;
        if ((fromA | fromB) < FirstNonAscii)
            return AsciiRank(fromA) - AsciiRank(fromB);
        if (const int byLetter = Rank(fromA) - Rank(fromB))
            return byLetter;
        if (byAccent == 0)
            byAccent = int(fromA) - int(fromB);
    }
    return inA < a.size() ? 1 : inB < b.size() ? -1 : byAccent;
}

bool MatchesLike(std::string_view text, std::string_view pattern)
{
    // After a mismatch only the latest % takes more of the text, which keeps the cost polynomial.
    constexpr std::size_t None = std::string_view::npos;
    std::size_t inText = 0;
    std::size_t inPattern = 0;
    std::size_t textRestart = None;
    std::size_t patternRestart = None;
    while (inText < text.size()) {
        if (inPattern < pattern.size()) {
            const bool afterWildcard = inPattern == patternRestart;
            const char32_t wanted = Take(pattern, inPattern);
            if (wanted == '%') {
                if (inPattern == pattern.size())
                    return true;
                textRestart = inText;
                patternRestart = inPattern;
                continue;
            }
            if (afterWildcard && wanted != '_') {
                textRestart = inText = SkipTo(text, inText, wanted);
                if (inText == text.size())
                    return false;
            }
            if (Take(text, inText) == wanted || wanted == '_')
                continue;
        }
        if (patternRestart == None)
            return false;
        Take(text, textRestart);
        inText = textRestart;
        inPattern = patternRestart;
    }
    return pattern.find_first_not_of('%', inPattern) == None;
}
