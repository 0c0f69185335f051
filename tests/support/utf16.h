#ifndef POSTFIX_TESTS_UTF16_H
#define POSTFIX_TESTS_UTF16_H

// UTF-16 files for the tests, written and read back the plainest way: a
// whole text at a time, independent of the reader's block-wise transcoding.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Appends one UTF-16 code unit to `file` in the byte order given.
inline void appendunit(std::string& file, std::uint32_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    file += bigEndian ? high : low;
    file += bigEndian ? low : high;
}

// `utf8` as a UTF-16 file, its mark first (FF FE little-endian, FE FF
// big-endian); nothing where `utf8` is not valid UTF-8.
inline std::optional<std::string> utf16of(std::string_view utf8, bool bigEndian) {
    std::string file = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    auto unit = [&file, bigEndian](std::uint32_t value) { appendunit(file, value, bigEndian); };
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80         ? 1
                                   : lead >> 5 == 0x6  ? 2
                                   : lead >> 4 == 0xE  ? 3
                                   : lead >> 3 == 0x1E ? 4
                                                       : 0;
        if (length == 0 || at + length > utf8.size()) {
            return std::nullopt;
        }
        std::uint32_t code = std::uint32_t{lead} & (length == 1 ? 0x7FU : 0xFFU >> (length + 1));
        for (std::size_t index = 1; index < length; ++index) {
            const auto follower = static_cast<unsigned char>(utf8[at + index]);
            if (follower >> 6 != 0x2) {
                return std::nullopt;
            }
            code = code << 6 | (follower & 0x3F);
        }
        constexpr std::uint32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < SHORTEST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        if (code >= 0x10000) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
        at += length;
    }
    return file;
}

// The UTF-8 text of a UTF-16 file that opens with its mark: each surrogate
// pair one character, each lone surrogate and a last odd byte U+FFFD.
inline std::string utf8of(std::string_view file) {
    const bool bigEndian = file.starts_with("\xFE\xFF");
    std::string text;
    auto put = [&text](std::uint32_t code) {
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | code >> 6);
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | code >> 12);
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | code >> 18);
            text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    };
    auto unitat = [file, bigEndian](std::size_t at) {
        const auto first = static_cast<unsigned char>(file[at]);
        const auto second = static_cast<unsigned char>(file[at + 1]);
        return bigEndian ? std::uint32_t{first} << 8 | second : std::uint32_t{second} << 8 | first;
    };
    std::size_t at = 2;
    for (; at + 1 < file.size(); at += 2) {
        const std::uint32_t unit = unitat(at);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && at + 3 < file.size() && unitat(at + 2) >= 0xDC00 && unitat(at + 2) <= 0xDFFF) {
            put(0x10000 + ((unit - 0xD800) << 10) + (unitat(at + 2) - 0xDC00));
            at += 2;
        } else {
            put(high || low ? 0xFFFD : unit);
        }
    }
    if (at < file.size()) {
        put(0xFFFD);
    }
    return text;
}

#endif
