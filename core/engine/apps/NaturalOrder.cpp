#include "core/engine/apps/NaturalOrder.h"

#include <cstddef>

namespace vexo {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

unsigned char folded(char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c - 'A' + 'a');
    return static_cast<unsigned char>(c);
}

} // namespace

int naturalCompare(std::string_view left, std::string_view right)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        if (isDigit(left[i]) && isDigit(right[j])) {
            // Compare the digit runs by value without converting them, so a
            // run of any length works: drop leading zeros, then the longer
            // run is the larger number, else the first differing digit says.
            while (i < left.size() && left[i] == '0')
                ++i;
            while (j < right.size() && right[j] == '0')
                ++j;
            const std::size_t leftStart = i;
            const std::size_t rightStart = j;
            while (i < left.size() && isDigit(left[i]))
                ++i;
            while (j < right.size() && isDigit(right[j]))
                ++j;
            const std::size_t leftLength = i - leftStart;
            const std::size_t rightLength = j - rightStart;
            if (leftLength != rightLength)
                return leftLength < rightLength ? -1 : 1;
            const int digits = left.substr(leftStart, leftLength).compare(right.substr(rightStart, rightLength));
            if (digits != 0)
                return digits < 0 ? -1 : 1;
            continue;
        }
        const unsigned char a = folded(left[i]);
        const unsigned char b = folded(right[j]);
        if (a != b)
            return a < b ? -1 : 1;
        ++i;
        ++j;
    }
    const bool leftDone = i >= left.size();
    const bool rightDone = j >= right.size();
    if (leftDone && rightDone)
        return 0;
    return leftDone ? -1 : 1;
}

} // namespace vexo
