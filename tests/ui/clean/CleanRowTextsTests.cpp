#include "app/ui/clean/CleanRowTexts.h"

#include <QString>
#include <gtest/gtest.h>

namespace vexo::uitest {
namespace {

using namespace ui;
using namespace Qt::Literals::StringLiterals;

struct ItemShape {
    std::string label;
    CleanItemState state = CleanItemState::planned;
    std::optional<std::int64_t> bytes = std::nullopt;
    std::optional<std::string> sizeText = std::nullopt;
    std::optional<std::int64_t> count = std::nullopt;
    std::optional<std::string> countUnit = std::nullopt;
    std::optional<std::string> date = std::nullopt;
    std::optional<std::string> note = std::nullopt;
    std::optional<std::string> path = std::nullopt;
};

CleanItem item(const ItemShape& shape)
{
    CleanItem made;
    made.label = shape.label;
    made.state = shape.state;
    made.sizeBytes = shape.bytes;
    made.sizeText = shape.sizeText;
    made.count = shape.count;
    made.countUnit = shape.countUnit;
    made.date = shape.date;
    made.note = shape.note;
    made.path = shape.path;
    return made;
}

TEST(CleanRowTexts, AnItemRowReadsEverythingItShowsWithItsStateInWords)
{
    const std::pair<ItemShape, QString> cases[] = {
        { { .label = "com.example.tool",
              .bytes = 12'000,
              .count = 1,
              .countUnit = "files",
              .path = "/home/ada/.cache/com.example.tool" },
            u"com.example.tool, 1 file, 12 KB, Planned, /home/ada/.cache/com.example.tool"_s },
        { { .label = "app.log",
              .state = CleanItemState::cleaned,
              .bytes = 9'000,
              .date = "Dec 2, 2026",
              .path = "/home/ada/Library/Logs/app.log" },
            u"app.log, Dec 2, 2026, 9 KB, Cleaned, /home/ada/Library/Logs/app.log"_s },
        // What only the dot's colour shows is said: needs review, skipped, why.
        { { .label = "Old backups",
              .state = CleanItemState::review,
              .sizeText = "3.2 GB",
              .note = "Used in the last 3 days" },
            u"Old backups, 3.2 GB, Needs review, Used in the last 3 days"_s },
        { { .label = "socket", .state = CleanItemState::skipped, .note = "In use" }, u"socket, —, Skipped, In use"_s },
        { { .label = "Total", .state = CleanItemState::info, .bytes = 0 }, u"Total, —, Information"_s },
    };
    for (const auto& [shape, expected] : cases) {
        SCOPED_TRACE(shape.label);
        EXPECT_EQ(itemRowText(item(shape)).toStdString(), expected.toStdString());
    }
}

TEST(CleanRowTexts, AWarningNoteSaysSoAndOtherNotesReadAsWritten)
{
    const std::pair<CleanNote::Kind, QString> cases[] = {
        { CleanNote::Kind::warning, u"Warning, Could not read /srv"_s },
        { CleanNote::Kind::info, u"Could not read /srv"_s },
        { CleanNote::Kind::skipped, u"Could not read /srv"_s },
        { CleanNote::Kind::nothingToClean, u"Could not read /srv"_s },
    };
    for (const auto& [kind, expected] : cases) {
        CleanNote note;
        note.kind = kind;
        note.text = "Could not read /srv";
        EXPECT_EQ(noteRowText(note).toStdString(), expected.toStdString());
    }
}

TEST(CleanRowTexts, EveryStateHasTheWordTheStateMenuUses)
{
    EXPECT_EQ(itemStateText(CleanItemState::planned), u"Planned"_s);
    EXPECT_EQ(itemStateText(CleanItemState::cleaned), u"Cleaned"_s);
    EXPECT_EQ(itemStateText(CleanItemState::review), u"Needs review"_s);
    EXPECT_EQ(itemStateText(CleanItemState::skipped), u"Skipped"_s);
    EXPECT_EQ(itemStateText(CleanItemState::info), u"Information"_s);
}

} // namespace
} // namespace vexo::uitest
