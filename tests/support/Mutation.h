// Seeded damage for the tests of parsers: the same inputs on every run and every machine.
#pragma once

#include <random>
#include <string>

// The bytes with a few of them changed, inserted or removed, and now and then cut short.
inline std::string Mutated(std::string bytes, std::mt19937& random)
{
    for (auto edits = 1 + random() % 6; edits > 0 && !bytes.empty(); --edits) {
        const std::size_t at = random() % bytes.size();
        switch (random() % 12) {
        case 0:
            bytes.resize(at);
            break;
        case 1:
            bytes.erase(at, 1 + random() % 8);
            break;
        case 2:
            bytes.insert(at, 1 + random() % 200, bytes[at]);
            break;
        case 3:
        case 4:
            bytes.replace(at, 4, 4, random() % 2 ? '\xFF' : '\0');
            break;
        default:
            bytes[at] = static_cast<char>(random());
        }
    }
    return bytes;
}
