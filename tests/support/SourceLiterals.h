#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vexo::test {

struct SourceLiteral {
    std::filesystem::path file;
    int line = 0;
    // As the compiler sees it: adjacent literals joined, simple escapes read.
    std::string text;
};

// The string literals of a C++ source text, leaving out comments and
// character literals; raw literals are read as written.
std::vector<SourceLiteral> sourceLiterals(const std::string& source, const std::filesystem::path& file = {});

// The literals of every .cpp and .h file under the folder.
std::vector<SourceLiteral> sourceLiteralsUnder(const std::filesystem::path& folder);

} // namespace vexo::test
