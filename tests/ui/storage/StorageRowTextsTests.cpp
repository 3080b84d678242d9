#include "app/ui/storage/StorageRowTexts.h"

#include <QString>
#include <gtest/gtest.h>

namespace vexo::uitest {
namespace {

using namespace ui::storage;
using namespace Qt::Literals::StringLiterals;

struct EntryShape {
    std::optional<std::string> name;
    std::optional<std::int64_t> size = std::nullopt;
    std::optional<std::string> path = std::nullopt;
    std::optional<bool> isDir = std::nullopt;
    std::optional<bool> insight = std::nullopt;
    std::optional<bool> cleanable = std::nullopt;
    std::optional<std::string> lastAccess = std::nullopt;
};

AnalyzeEntry entry(const EntryShape& shape)
{
    AnalyzeEntry made;
    made.name = shape.name;
    made.size = shape.size;
    made.path = shape.path;
    made.isDir = shape.isDir;
    made.insight = shape.insight;
    made.cleanable = shape.cleanable;
    made.lastAccess = shape.lastAccess;
    return made;
}

TEST(StorageRowTexts, AnEntryReadsItsKindBadgesDateSizeAndPathInTheOrderShown)
{
    const std::pair<EntryShape, QString> cases[] = {
        { { .name = "Films",
              .size = 48'300'000'000,
              .path = "/home/ada/Media/Films",
              .isDir = true,
              .insight = true,
              .cleanable = true,
              .lastAccess = "Dec 2, 2026 at 8:15 PM" },
            u"Films, folder, insight, removable, last used Dec 2, 2026 at 8:15 PM, 48.3 GB, /home/ada/Media/Films"_s },
        // A protected entry carries no "removable" badge.
        { { .name = "Photo Library",
              .size = 12'900'000'000,
              .path = "/home/ada/Media/Photo Library",
              .isDir = true,
              .insight = true,
              .cleanable = false },
            u"Photo Library, folder, insight, 12.9 GB, /home/ada/Media/Photo Library"_s },
        { { .name = "notes.pdf", .size = 3'200'000, .path = "/home/ada/notes.pdf", .isDir = false, .cleanable = true },
            u"notes.pdf, file, removable, 3.2 MB, /home/ada/notes.pdf"_s },
        // No size reads as the dash the row shows; a path that says no more
        // than the name is not read twice.
        { { .name = "/srv", .path = "/srv", .isDir = true }, u"/srv, folder, —"_s },
        { { .name = std::nullopt }, u"item, file, —"_s },
    };
    for (const auto& [shape, expected] : cases) {
        SCOPED_TRACE(shape.name.value_or("(no name)"));
        EXPECT_EQ(entryRowText(entry(shape)).toStdString(), expected.toStdString());
    }
}

TEST(StorageRowTexts, ALargeFileReadsItsNamePathAndSize)
{
    AnalyzeFile file;
    file.name = "Holiday 2026.mkv";
    file.path = "/home/ada/Media/Films/Holiday 2026.mkv";
    file.size = 9'700'000'000;
    EXPECT_EQ(largeFileRowText(file).toStdString(), "Holiday 2026.mkv, /home/ada/Media/Films/Holiday 2026.mkv, 9.7 GB");
    EXPECT_EQ(largeFileRowText(AnalyzeFile {}).toStdString(), "file, —");
}

} // namespace
} // namespace vexo::uitest
