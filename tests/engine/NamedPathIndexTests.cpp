/*
 * Checks the three lookups of a path index against a table of expected names, then against an
 * index holding only the root. Paths are added first, finish() follows, and lookups come last.
 */
#include "core/engine/clean/NamedPathIndex.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vexo {
namespace {

TEST(NamedPathIndexTest, AnswersAsASearchOfTheListInOrderWould)
{
    NamedPathIndex index;
    // Order of adding decides between several matches: "first b" beats "second b", and "deep",
    // added before "a", answers for what lies in "/h/.cache/a".
    index.add("/h/.cache/b", "first b");
    index.add("/h/.cache/a/deep/x", "deep");
    index.add("/h/.cache/a", "a");
    index.add("/h/.cache/b", "second b");
    // "-" and "." sort before "/", so in byte order these two fall between "/h/.cache/a" and
    // "/h/.cache/a/deep/x" without being inside the former.
    index.add("/h/.cache/a-b", "a-b");
    index.add("/h/.cache/a.b/c", "a.b");
    index.finish();

    struct Row {
        std::string path;
        std::optional<std::string> sameOrInside;
        std::optional<std::string> same;
        std::optional<std::string> sameOrAbove;
    };
    const Row rows[] = {
        { "/h/.cache/a", "deep", "a", "a" },
        { "/h/.cache/a/deep", "deep", std::nullopt, "a" },
        { "/h/.cache/a/deep/x/y", std::nullopt, std::nullopt, "deep" },
        { "/h/.cache/b", "first b", "first b", "first b" },
        { "/h/.cache/a.b", "a.b", std::nullopt, std::nullopt },
        { "/h/.cache/a-", std::nullopt, std::nullopt, std::nullopt },
        { "/h/.cache", "first b", std::nullopt, std::nullopt },
        { "/", "first b", std::nullopt, std::nullopt },
        { "/h/.cache/c", std::nullopt, std::nullopt, std::nullopt },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(index.sameOrInside(row.path), row.sameOrInside) << row.path;
        EXPECT_EQ(index.same(row.path), row.same) << row.path;
        EXPECT_EQ(index.sameOrAbove(row.path), row.sameOrAbove) << row.path;
    }

    // The root already ends in a slash, so adding another to form a prefix would match nothing
    // below it.
    NamedPathIndex root;
    root.add("/", "everything");
    root.finish();
    EXPECT_EQ(root.sameOrAbove("/h/.cache"), "everything");
    EXPECT_EQ(root.sameOrInside("/"), "everything");
    EXPECT_EQ(root.sameOrInside("/h"), std::nullopt);
}

} // namespace
} // namespace vexo
