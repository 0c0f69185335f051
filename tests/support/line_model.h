#ifndef POSTFIX_TESTS_LINE_MODEL_H
#define POSTFIX_TESTS_LINE_MODEL_H

// The line reader as it is meant to behave, written the plainest way: a
// byte at a time over the whole file, with no blocks, words or fast paths.
// The tests and the fuzz target compare the real reader against it.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "utf16.h"

// One line as the reader returns it, and how far into the file the reader
// had to look to return it: one past the last byte it examined, or the
// file's size + 1 where it had to see the end of the file.
struct ModelLine {
    std::string text;
    std::size_t needed;
};

// Every line of `file`, each read of at most `limit` bytes: a byte order
// mark EF BB BF opening the file is dropped, where `utf8Mark` allows; a carriage return directly
// followed by a line feed is that line feed; a read ends after its line feed,
// after `limit` bytes or at the end of the file; the text ends at its first
// zero byte, loses its line feeds, tabs and blanks at both ends, and has its
// capitals A to Z lower-cased.
inline std::vector<ModelLine> modellines(std::string_view file, std::size_t limit, bool utf8Mark = true) {
    std::vector<ModelLine> lines;
    const std::size_t end = file.size();
    std::size_t next = utf8Mark && file.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        std::string taken;
        std::size_t needed = next;
        while (taken.size() < limit) {
            if (next == end) {
                needed = end + 1;
                break;
            }
            const char byte = file[next++];
            needed = std::max(needed, next);
            if (byte == '\r') {
                // Whether it pairs is told by the byte after it.
                needed = std::max(needed, next == end ? end + 1 : next + 1);
                if (next < end && file[next] == '\n') {
                    ++next;
                    taken += '\n';
                    break;
                }
                taken += '\r';
                continue;
            }
            taken += byte;
            if (byte == '\n') {
                break;
            }
        }
        if (taken.empty()) {
            return lines;
        }
        std::string text = taken.substr(0, taken.find('\0'));
        const std::size_t first = text.find_first_not_of("\n\t ");
        text =
            first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of("\n\t ") + 1 - first);
        for (char& character : text) {
            if (character >= 'A' && character <= 'Z') {
                character = static_cast<char>(character - 'A' + 'a');
            }
        }
        lines.push_back({std::move(text), needed});
    }
}

// The lines of a file in any of the encodings the reader tells by their
// mark: a UTF-16 file's are those of its text in UTF-8, in which a U+FEFF
// after the mark is a character like any other.
inline std::vector<ModelLine> modelfile(std::string_view file, std::size_t limit) {
    if (file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF")) {
        return modellines(utf8of(file), limit, false);
    }
    return modellines(file, limit);
}

#endif
