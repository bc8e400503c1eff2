// The character sets that tags are written in. Damaged text decodes to U+FFFD and never fails.
#pragma once

#include <string>
#include <string_view>

// Western single-byte text: ISO 8859-1, with the quotes and dashes that tagging programs put in its gaps.
std::u32string FromSingleByte(std::string_view bytes);

// A byte order mark overrides `bigEndian`.
std::u32string FromUtf16(std::string_view bytes, bool bigEndian);

std::u32string FromUtf8(std::string_view bytes);
std::string ToUtf8(std::u32string_view text);

// Removes terminators, filler and the other characters below code 20. Nothing is trimmed.
std::u32string CleanTagText(std::u32string text);

// The number that the text's leading digits make: 0 without any, and at most 999,999,999.
int LeadingNumber(std::u32string_view text);
