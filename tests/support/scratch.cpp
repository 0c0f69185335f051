// Scratch folders made portably: a random name, claimed by creating the
// folder, which fails where the name is taken.

#include "scratch.h"

#include <random>
#include <stdexcept>
#include <string>

std::filesystem::path makescratch() {
    std::random_device entropy;
    std::mt19937_64 names((static_cast<unsigned long long>(entropy()) << 32) ^ entropy());
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = temporary / ("postfix-test-" + std::to_string(names()));
        // create_directory reports false, without an error, where the name
        // already exists.
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            return candidate;
        }
    }
    throw std::runtime_error("cannot make a scratch folder under " + temporary.string());
}
