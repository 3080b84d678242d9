#include "SourceLiterals.h"

#include "support/FileFixtures.h"

#include <cctype>

namespace vexo::test {
namespace {

char escaped(char c)
{
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    default:
        // \" \\ \' and the like stand for the character itself.
        return c;
    }
}

} // namespace

std::vector<SourceLiteral> sourceLiterals(const std::string& source, const std::filesystem::path& file)
{
    std::vector<SourceLiteral> literals;
    bool isOpen = false; // the last token was a literal, so the next one joins it
    int line = 1;
    std::size_t i = 0;
    const auto close = [&] { isOpen = false; };
    while (i < source.size()) {
        const char c = source[i];
        if (source.compare(i, 2, "//") == 0) {
            i = source.find('\n', i);
            if (i == std::string::npos)
                break;
            continue;
        }
        if (source.compare(i, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? source.size() : end + 2;
            for (std::size_t k = i; k < stop; ++k)
                line += source[k] == '\n' ? 1 : 0;
            i = stop;
            continue;
        }
        if (c == '"') {
            std::string text;
            const int startLine = line;
            if (i > 0 && source[i - 1] == 'R') {
                const std::size_t open = source.find('(', i);
                if (open == std::string::npos)
                    break;
                const std::string delimiter = std::string(")").append(source, i + 1, open - i - 1).append("\"");
                const std::size_t end = source.find(delimiter, open);
                if (end == std::string::npos)
                    break;
                text = source.substr(open + 1, end - open - 1);
                i = end + delimiter.size();
            } else {
                ++i;
                while (i < source.size() && source[i] != '"') {
                    if (source[i] == '\\' && i + 1 < source.size()) {
                        text.push_back(escaped(source[i + 1]));
                        i += 2;
                    } else {
                        text.push_back(source[i++]);
                    }
                }
                ++i;
            }
            for (char t : text)
                line += t == '\n' ? 1 : 0;
            if (isOpen)
                literals.back().text += text;
            else
                literals.push_back({ file, startLine, std::move(text) });
            isOpen = true;
            continue;
        }
        // A quote after a digit separates digits (1'000); otherwise it opens a character.
        if (c == '\'' && !(i > 0 && std::isdigit(static_cast<unsigned char>(source[i - 1])))) {
            ++i;
            while (i < source.size() && source[i] != '\'')
                i += source[i] == '\\' ? 2 : 1;
            ++i;
            close();
            continue;
        }
        if (c == '\n')
            ++line;
        if (!std::isspace(static_cast<unsigned char>(c)))
            close();
        ++i;
    }
    return literals;
}

std::vector<SourceLiteral> sourceLiteralsUnder(const std::filesystem::path& folder)
{
    std::vector<SourceLiteral> all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        auto literals = sourceLiterals(readText(entry.path()), entry.path());
        all.insert(all.end(), std::make_move_iterator(literals.begin()), std::make_move_iterator(literals.end()));
    }
    return all;
}

} // namespace vexo::test
