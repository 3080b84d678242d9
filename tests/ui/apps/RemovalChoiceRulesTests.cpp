/*
 * Pins down the texts and yes-or-no rules behind the detail column by calling them as plain
 * functions, without a screen, a model or an engine. Applications and leftovers are made up on the
 * spot, and most tests run a table of cases through the rule. The screen's widgets show the same
 * texts, so a change of wording here reaches the tests of the screen too.
 */
#include "ui/apps/AppValues.h"

#include "app/ui/apps/RemovalChoiceRules.h"

#include <gtest/gtest.h>

namespace vexo::uitest::apps {
namespace {

using namespace ui::apps;
using Reason = EngineGuard::Reason;

TEST(RemovalChoiceRulesTest, SelectionTextsAndTheButton)
{
    // 999,999 bytes read "1 MB" here, while the rows of the list say "1,000 KB" for the same size.
    // The two texts follow different rounding rules, so one cannot stand in for the other.
    const struct {
        std::int64_t items;
        std::int64_t bytes;
        const char* title;
        const char* detail;
        bool canMove;
    } cases[] = {
        { 0, 0, "Nothing selected", "Zero KB · moved to the Trash, so you can put it back", false },
        { 1, 999'999, "1 item selected", "1 MB · moved to the Trash, so you can put it back", true },
        { 12, 1'500'000'000, "12 items selected", "1.5 GB · moved to the Trash, so you can put it back", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        EXPECT_EQ(selectionTitleText(c.items).toStdString(), c.title);
        EXPECT_EQ(selectionDetailText(c.bytes).toStdString(), c.detail);
        // The number of items alone decides whether the button works; the size is not asked for.
        EXPECT_EQ(canMove(c.items), c.canMove);
    }
    EXPECT_EQ(moveButtonTitle("Atlas"), QStringLiteral("Move Atlas to Trash"));
    EXPECT_EQ(runningText(QStringLiteral("Removing Atlas")), QStringLiteral("Removing Atlas"));
    // A run without a title still needs something to show, hence the general text.
    EXPECT_EQ(runningText(std::nullopt), QStringLiteral("Working…"));
}

TEST(RemovalChoiceRulesTest, TheHeaderSaysHowTheApplicationItselfGoesWhenNotToTheTrash)
{
    using Kind = InstalledApp::Kind;
    // The order of the checks shows in the mixed cases. An AppImage that is both system-owned and
    // shared is described as installed for all users, not as part of the system, and a Flatpak
    // keeps its own title whether shared or not.
    const struct {
        Kind kind;
        bool isSystemOwned;
        bool isShared;
        std::optional<const char*> title;
    } cases[] = {
        { Kind::bundle, false, false, std::nullopt },
        { Kind::appImage, false, false, std::nullopt },
        { Kind::homeInstall, false, false, std::nullopt },
        { Kind::bundle, true, false, "This application is part of macOS" },
        { Kind::systemPackage, true, false, "This application is part of macOS" },
        { Kind::appImage, true, true, "Installed for all users" },
        { Kind::flatpak, false, false, "Removed with Flatpak" },
        { Kind::flatpak, false, true, "Removed with Flatpak" },
    };
    for (const auto& c : cases) {
        InstalledApp app = makeApp({ .name = "Tool", .isSystemOwned = c.isSystemOwned });
        app.kind = c.kind;
        app.isSharedInstall = c.isShared;
        const auto note = headerNote(app);
        // Stopping here on a mismatch matters: the title expected is read below whenever there is
        // a note, and it must exist by then.
        ASSERT_EQ(note.has_value(), c.title.has_value()) << static_cast<int>(c.kind);
        if (note) {
            EXPECT_EQ(note->title.toStdString(), *c.title);
        }
    }
    InstalledApp shared = makeApp({ .name = "Tool" });
    shared.kind = Kind::flatpak;
    shared.isSharedInstall = true;
    // For a Flatpak, sharing changes the message and not the title, so the table above cannot show
    // it. Removing one installed for all users takes an administrator's password.
    EXPECT_TRUE(headerNote(shared)->message.contains(QStringLiteral("administrator password")));
}

TEST(RemovalChoiceRulesTest, LeftoverTexts)
{
    EXPECT_EQ(locationsFoundText(1), QStringLiteral("1 location found"));
    EXPECT_EQ(locationsFoundText(14), QStringLiteral("14 locations found"));
    EXPECT_EQ(matchText(LeftoverConfidence::certain), QStringLiteral("Matched by application ID"));
    EXPECT_EQ(matchText(LeftoverConfidence::likely), QStringLiteral("Matched by name — verify before removing"));
    // Only exactly one takes the singular, so zero reads "0 files".
    EXPECT_EQ(fileCountText(0), QStringLiteral("0 files"));
    EXPECT_EQ(fileCountText(1), QStringLiteral("1 file"));
    EXPECT_EQ(fileCountText(3), QStringLiteral("3 files"));
    EXPECT_EQ(ruleLabelText(makeCandidate({ .path = "/x", .ruleLabel = "Cache (by name)" })),
        QStringLiteral("Cache (by name)"));
}

TEST(RemovalChoiceRulesTest, OnlyRefusedCandidatesAreLeftAloneAndDimmed)
{
    // Each refusal dims the row to 0.6, whatever its reason. The last reason carries the folder
    // being cleaned, which has to appear in the text.
    const struct {
        EngineGuard::Decision decision;
        std::optional<QString> leftAlone;
        double opacity;
    } cases[] = {
        { EngineGuard::Decision::allowed(), std::nullopt, 1.0 },
        { EngineGuard::Decision::refused(Reason::whitelisted()),
            QStringLiteral("Left alone: Listed in your protected paths."), 0.6 },
        { EngineGuard::Decision::refused(Reason::symbolicLink()),
            QStringLiteral("Left alone: Symbolic link; following it could delete something else."), 0.6 },
        { EngineGuard::Decision::refused(Reason::outsideTarget("/home/someone/Library")),
            QStringLiteral("Left alone: Outside the location being cleaned (/home/someone/Library)."), 0.6 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.leftAlone.value_or(QStringLiteral("allowed")).toStdString());
        EXPECT_EQ(leftAloneText(c.decision), c.leftAlone);
        EXPECT_DOUBLE_EQ(leftoverOpacity(makeCandidate({ .path = "/x", .decision = c.decision })), c.opacity);
    }
}

TEST(RemovalChoiceRulesTest, EveryRowButTheLastHasADivider)
{
    // The paths differ so that each candidate can be told from the others in the list.
    const std::vector<LeftoverCandidate> three { makeCandidate({ .path = "/a" }), makeCandidate({ .path = "/b" }),
        makeCandidate({ .path = "/c" }) };
    EXPECT_TRUE(hasDividerAfter(three[0], three));
    EXPECT_TRUE(hasDividerAfter(three[1], three));
    EXPECT_FALSE(hasDividerAfter(three[2], three));
    const std::vector<LeftoverCandidate> one { makeCandidate({ .path = "/a" }) };
    // A single candidate is also the last one, so it gets no divider.
    EXPECT_FALSE(hasDividerAfter(one[0], one));
}

} // namespace
} // namespace vexo::uitest::apps
