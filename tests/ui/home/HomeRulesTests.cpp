/*
 * Checks the pure rules behind the home face without a window, a clock or an event loop. A phase
 * and a state go in, and texts, ring settings, buttons, card contents or row looks come out as
 * plain values that can be compared whole. Most tests start from a default state, in which the
 * optional figures are unknown, and fill in one field at a time to show which rule takes over. The
 * order of the assignments therefore matters within a test, because later checks build on the
 * fields set earlier.
 */
#include "app/model/Texts.h"
#include "app/ui/home/HomeRules.h"

#include <gtest/gtest.h>

namespace vexo::ui {
namespace {

// Leaves out everything the safety rule is not tested on. Access defaults to the plain user, so a
// case has to name it only when administrator rights are the point.
EngineTarget target(const char* id, bool isSafe, EngineTarget::Access access = EngineTarget::Access::user)
{
    EngineTarget result;
    result.id = id;
    result.isSafeByDefault = isSafe;
    result.access = access;
    return result;
}

TEST(HomeRulesTest, TheLayoutIsCompactBelowSevenHundredSixty)
{
    // The fields are the compact flag, the side of the ring, the width of its centre and the least
    // height of the buttons. 760 itself already belongs to the regular layout, and greater heights
    // change nothing more.
    EXPECT_EQ(homeLayoutMetrics(759), (HomeLayoutMetrics { true, 200, 136, 86 }));
    EXPECT_EQ(homeLayoutMetrics(760), (HomeLayoutMetrics { false, 240, 176, 96 }));
    EXPECT_EQ(homeLayoutMetrics(1200), (HomeLayoutMetrics { false, 240, 176, 96 }));
    // A height of zero, as before a first layout, must give usable metrics too, and falls on the
    // compact side.
    EXPECT_TRUE(homeLayoutMetrics(0).isCompact);
}

TEST(HomeRulesTest, EachPhaseHasItsHeadlineAndSubline)
{
    HomeFaceState state;
    // Sizes are decimal, so 1,500,000 bytes read "1.5 MB". The two busy phases take their amount
    // from this state, while the finished ones take theirs from the phase.
    state.cleanRunningBytes = 1'500'000;
    state.cleanStageName = QStringLiteral("Application caches");
    // Each row holds a phase, its headline and its subline. A stopped run changes the headline
    // both for a cleanup and for the Trash, but only the cleanup adds that the remaining files
    // were left alone. Zero bytes are written as "Zero KB" and not as an empty amount.
    const std::tuple<HomePhase, const char*, const char*> cases[] = {
        { HomePhase::idle(), "Give your computer a quick clean",
            "Press the button below. Nothing is deleted until you say so." },
        { HomePhase::scanning(), "Found 1.5 MB so far", "Checking Application caches" },
        { HomePhase::found(52'000'000), "Found 52 MB of junk",
            "Only app caches and logs that rebuild themselves. Your documents, photos and apps are never touched." },
        { HomePhase::nothingFound(), "Your computer is already clean",
            "There is nothing worth removing right now. Come back in a week or two." },
        { HomePhase::cleaning(), "Cleaned 1.5 MB so far", "Checking Application caches" },
        { HomePhase::done(3'000'000), "All done!", "Your computer now has 3 MB more free space." },
        { HomePhase::done(3'000'000, true), "Cleaning stopped", "Freed 3 MB. Files not yet processed were left alone." },
        { HomePhase::trashEmptied(4'000), "The Trash is empty", "Freed 4 KB." },
        { HomePhase::trashEmptied(4'000, true), "Cleaning stopped", "Freed 4 KB." },
        { HomePhase::trashEmptied(0), "The Trash is empty", "Freed Zero KB." },
        { HomePhase::failed(QStringLiteral("Disk gone")), "Something went wrong", "Disk gone" },
        { HomePhase::nothingSelected(), "Nothing is selected", "Choose what to clean in Details." },
    };
    for (const auto& [phase, expectedHeadline, expectedSubline] : cases) {
        SCOPED_TRACE(expectedHeadline);
        // The expected texts are read as UTF-8, so that characters outside ASCII would compare
        // correctly.
        EXPECT_EQ(headline(phase, state), QString::fromUtf8(expectedHeadline));
        EXPECT_EQ(subline(phase, state), QString::fromUtf8(expectedSubline));
    }
}

TEST(HomeRulesTest, TheStageLineWaitsForAStageName)
{
    // A run has no stage name until its first stage begins, and the line must not read "Checking"
    // with nothing after it.
    EXPECT_EQ(stageLine(std::nullopt), QStringLiteral("Just a moment…"));
    EXPECT_EQ(stageLine(QStringLiteral("Logs")), QStringLiteral("Checking Logs"));
    HomeFaceState state;
    // A scan that has found nothing yet still has a complete headline, since a running amount that
    // was never set counts as zero.
    EXPECT_EQ(headline(HomePhase::scanning(), state), QStringLiteral("Found Zero KB so far"));
}

TEST(HomeRulesTest, TheDoneLinePrefersTheStopThenTheReasonSpaceIsNotBackYet)
{
    HomeFaceState state;
    // The reason replaces the sentence about more free space, which would contradict what the disk
    // reports at that moment.
    state.spaceNotYetReturnedReason = QStringLiteral("Local snapshots still hold the space.");
    EXPECT_EQ(subline(HomePhase::done(3'000'000), state), QStringLiteral("Local snapshots still hold the space."));
    // The reason is still set here, so this proves the precedence: a stopped run tells about the
    // files left alone, whatever else is known.
    EXPECT_EQ(subline(HomePhase::done(3'000'000, true), state),
        QStringLiteral("Freed 3 MB. Files not yet processed were left alone."));
    EXPECT_EQ(headline(HomePhase::done(3'000'000, true), state), QStringLiteral("Cleaning stopped"));
}

TEST(HomeRulesTest, OnlySafeUserTargetsOtherThanTheTrashGetTheReassuringLine)
{
    using Access = EngineTarget::Access;
    // An empty selection counts as safe, because it holds no target that breaks the rule.
    EXPECT_TRUE(selectionIsSafe({}));
    EXPECT_TRUE(selectionIsSafe({ target("userCaches", true), target("logs", true) }));
    // The Trash is marked safe by default here and needs no special access, yet it fails by its id
    // alone: what is in it does not rebuild itself, as caches and logs do.
    EXPECT_FALSE(selectionIsSafe({ target("userCaches", true), target("trash", true) }));
    // The target is marked safe, so only the administrator access can make this selection fail.
    EXPECT_FALSE(selectionIsSafe({ target("userCaches", true), target("systemCaches", true, Access::administrator) }));
    // One target that is not safe by default is enough to lose the reassuring line, even beside a
    // safe one.
    EXPECT_FALSE(selectionIsSafe({ target("userCaches", true), target("xcodeArchives", false) }));

    HomeFaceState state;
    // The flag in the state chooses between the two found sublines. The amount plays no part, so a
    // single byte is enough.
    state.isSelectionSafe = false;
    EXPECT_EQ(subline(HomePhase::found(1), state),
        QStringLiteral("The categories selected in Details will be cleaned. Review the item list there before continuing."));
}

TEST(HomeRulesTest, TheRingFollowsThePhase)
{
    HomeFaceState state;
    // Only the two busy phases show this figure. The others use a fixed ring, full when there is a
    // result and empty when idle or failed, so 0.42 turning up elsewhere would mean that old
    // progress had leaked.
    state.cleanProgress = 0.42;
    // Each list ends with the colour it begins with, so that the gradient closes around the ring
    // without a visible seam.
    const QList<ThemeColor> blue { ThemeColor::cyan, ThemeColor::blue, ThemeColor::purple, ThemeColor::pink,
        ThemeColor::cyan };
    const QList<ThemeColor> green { ThemeColor::mint, ThemeColor::green, ThemeColor::teal, ThemeColor::mint };
    const QList<ThemeColor> orange { ThemeColor::orange, ThemeColor::red, ThemeColor::orange };
    const std::tuple<HomePhase, double, QList<ThemeColor>, RingCentre> cases[] = {
        { HomePhase::idle(), 0, blue, RingCentre::face },
        { HomePhase::scanning(), 0.42, blue, RingCentre::sniffingDog },
        { HomePhase::found(5), 1, blue, RingCentre::foundAmount },
        { HomePhase::nothingFound(), 1, green, RingCentre::seal },
        { HomePhase::cleaning(), 0.42, blue, RingCentre::buryingDog },
        { HomePhase::done(5), 1, green, RingCentre::freedAmount },
        { HomePhase::trashEmptied(5), 1, green, RingCentre::freedAmount },
        { HomePhase::failed(QStringLiteral("x")), 0, orange, RingCentre::warning },
    };
    for (const auto& [phase, progress, colors, centre] : cases) {
        // The kind is traced as its number, since some phases have the same ring and could not be
        // told apart by their values.
        SCOPED_TRACE(static_cast<int>(phase.kind));
        EXPECT_DOUBLE_EQ(ringProgress(phase, state), progress);
        EXPECT_EQ(ringColors(phase), colors);
        EXPECT_EQ(ringCentre(phase), centre);
    }
    // Halves round up: 0.425 is 42.5 percent and reads "43%", while 0.004 is 0.4 percent and reads
    // "0%".
    EXPECT_EQ(percentText(0.425), QStringLiteral("43%"));
    EXPECT_EQ(percentText(0.004), QStringLiteral("0%"));
    EXPECT_EQ(percentText(1), QStringLiteral("100%"));
    // A count on its way never shows past either end.
    EXPECT_EQ(percentText(1.04), QStringLiteral("100%"));
    EXPECT_EQ(percentText(-0.03), QStringLiteral("0%"));
    // The two amounts look alike in the ring, so the caption has to say whether the space can
    // still be won or already has been.
    EXPECT_EQ(amountCaption(RingCentre::foundAmount), QStringLiteral("can be freed"));
    EXPECT_EQ(amountCaption(RingCentre::freedAmount), QStringLiteral("freed"));
}

TEST(HomeRulesTest, ScanAndCleanNowWaitForAnyRunToEnd)
{
    // The second argument tells whether any run is under way, which can be true even when this
    // phase is not a busy one.
    const auto scan = homeButtons(HomePhase::idle(), false);
    ASSERT_EQ(scan.size(), 1);
    EXPECT_EQ(scan[0], (HomeButton { QStringLiteral("Scan"), HomeButtonStyle::big, HomeAction::scan, true, true }));
    // The button stays in place and is merely disabled, so the face keeps its layout while another
    // run is going on.
    EXPECT_FALSE(homeButtons(HomePhase::idle(), true)[0].isEnabled);

    // With a run under way only Clean Now is blocked. Not now starts nothing, so it stays enabled
    // and the result can still be dismissed.
    const auto found = homeButtons(HomePhase::found(5), true);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0], (HomeButton { QStringLiteral("Clean Now"), HomeButtonStyle::big, HomeAction::cleanNow, true, false }));
    EXPECT_EQ(found[1], (HomeButton { QStringLiteral("Not now"), HomeButtonStyle::plain, HomeAction::notNow, false, true }));

    // Stop must stay enabled while running, as that is the only time it is of use. Its fourth
    // field is false, unlike that of Scan, Clean Now and Try Again.
    EXPECT_EQ(homeButtons(HomePhase::scanning(), true)[0],
        (HomeButton { QStringLiteral("Stop"), HomeButtonStyle::soft, HomeAction::stop, false, true }));
    // A cleanup that freed nothing still ends with a Done button, so there is a way back from it.
    EXPECT_EQ(homeButtons(HomePhase::done(0), false)[0].action, HomeAction::done);
    EXPECT_EQ(homeButtons(HomePhase::nothingFound(), false)[0].title, QStringLiteral("Done"));
    EXPECT_EQ(homeButtons(HomePhase::failed(QStringLiteral("x")), false)[0],
        (HomeButton { QStringLiteral("Try Again"), HomeButtonStyle::big, HomeAction::tryAgain, true, true }));
    // Nothing selected: the way to the selection, never a retry.
    EXPECT_EQ(homeButtons(HomePhase::nothingSelected(), false),
        (QList<HomeButton> {
            { QStringLiteral("Choose in Details"), HomeButtonStyle::big, HomeAction::chooseInDetails, true, true },
            { QStringLiteral("Not now"), HomeButtonStyle::plain, HomeAction::notNow, false, true } }));
}

TEST(HomeRulesTest, TheStatCardsShowDashesForWhatIsUnknown)
{
    // Nothing is known yet, so each value is a dash with no fraction for a bar and an empty amount
    // to count to. The freed card alone has a caption in this state, since "not cleaned yet" is
    // true without any measurement.
    HomeFaceState state;
    EXPECT_EQ(freeSpaceCard(state),
        (StatCardContent { QStringLiteral("internaldrive.fill"), ThemeColor::blue, QStringLiteral("Free space"),
            QStringLiteral("—"), std::nullopt, std::nullopt, StatAmount {} }));
    EXPECT_EQ(memoryCard(state),
        (StatCardContent { QStringLiteral("memorychip.fill"), ThemeColor::purple, QStringLiteral("Memory in use"),
            QStringLiteral("—"), std::nullopt, std::nullopt, StatAmount {} }));
    EXPECT_EQ(freedCard(state),
        (StatCardContent { QStringLiteral("sparkles"), ThemeColor::green, QStringLiteral("Freed by Vexo"),
            QStringLiteral("—"), std::nullopt, QStringLiteral("not cleaned yet"), StatAmount {} }));

    // The free space alone is enough for the value, but a share needs the capacity too, so the
    // fraction stays empty until that is set.
    state.freeSpaceBytes = 250'000'000'000;
    EXPECT_EQ(freeSpaceCard(state).value, QStringLiteral("250 GB"));
    // The figure the value counts to, and its text as it counts.
    EXPECT_EQ(freeSpaceCard(state).amount, (StatAmount { StatAmount::Kind::bytes, 250'000'000'000 }));
    EXPECT_EQ(statAmountText(freeSpaceCard(state).amount), QStringLiteral("250 GB"));
    // The text rounds as the percentages in the ring do: 61.5 becomes 62.
    EXPECT_EQ(statAmountText({ StatAmount::Kind::percent, 61.5 }), QStringLiteral("62%"));
    EXPECT_EQ(freeSpaceCard(state).fraction, std::nullopt);
    // A capacity of zero is known but cannot be divided by, so there is no fraction, while the
    // caption still names the capacity.
    state.capacityBytes = 0;
    EXPECT_EQ(freeSpaceCard(state).fraction, std::nullopt);
    EXPECT_EQ(freeSpaceCard(state).caption, QStringLiteral("of Zero KB"));
    state.capacityBytes = 1'000'000'000'000;
    // The fraction is the used share, not the free one: 250 GB free of 1 TB leaves 1 - 0.25 =
    // 0.75.
    EXPECT_DOUBLE_EQ(*freeSpaceCard(state).fraction, 0.75);
    EXPECT_EQ(freeSpaceCard(state).caption, QStringLiteral("of 1 TB"));

    state.memoryUsedPercent = 62.5;
    state.memoryTotalBytes = 16'000'000'000;
    EXPECT_EQ(memoryCard(state).value, QStringLiteral("63%"));
    // The text is rounded to 63, but the fraction keeps the exact 62.5 percent, so the bar does
    // not jump in whole steps.
    EXPECT_DOUBLE_EQ(*memoryCard(state).fraction, 0.625);
    EXPECT_EQ(memoryCard(state).caption, QStringLiteral("of 16 GB"));
    // NaN counts as unknown even though the optional holds a value. Without this rule it would
    // reach the rounding and the bar as if it were a number.
    state.memoryUsedPercent = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(memoryCard(state).value, QStringLiteral("—"));
    EXPECT_EQ(memoryCard(state).fraction, std::nullopt);

    state.totalFreedBytes = 1;
    // One is the smallest total that counts as having cleaned, and it also needs the singular
    // "byte".
    EXPECT_EQ(freedCard(state).value, QStringLiteral("1 byte"));
    EXPECT_EQ(freedCard(state).caption, QStringLiteral("in total"));
}

TEST(HomeRulesTest, TheTrashRowExplainsAccessSizeAndEmptiness)
{
    HomeFaceState state;
    // The size says empty, but without Full Disk Access that figure proves nothing. The access
    // rule must therefore win, and the row stays enabled because pressing it is the way to the
    // permission.
    state.trashBytes = 0;
    const EntryRowLook withoutAccess = trashEntry(HomePhase::idle(), state);
    EXPECT_EQ(withoutAccess.subtitle, translated("Allow Full Disk Access to see and empty the Trash."));
    EXPECT_EQ(withoutAccess.tint, ThemeColor::teal);
    EXPECT_TRUE(withoutAccess.isEnabled);
    EXPECT_EQ(withoutAccess.opacity, 1);

    // Access alone is changed, so the same zero is now believed: the row turns grey, is disabled
    // and fades to half opacity.
    state.hasFullDiskAccess = true;
    const EntryRowLook empty = trashEntry(HomePhase::idle(), state);
    EXPECT_EQ(empty.subtitle, QStringLiteral("The Trash is already empty."));
    EXPECT_EQ(empty.tint, ThemeColor::secondary);
    EXPECT_FALSE(empty.isEnabled);
    EXPECT_EQ(empty.opacity, 0.5);

    // An unknown size is not an empty Trash. Emptying is offered, and the text simply leaves the
    // amount out.
    state.trashBytes = std::nullopt;
    state.canEmptyTrash = true;
    const EntryRowLook unknown = trashEntry(HomePhase::idle(), state);
    EXPECT_EQ(unknown.subtitle, QStringLiteral("Permanently delete everything in the Trash."));
    EXPECT_EQ(unknown.tint, ThemeColor::teal);
    EXPECT_TRUE(unknown.isEnabled);
    EXPECT_EQ(unknown.opacity, 1);

    state.trashBytes = 2'400'000;
    EXPECT_EQ(trashEntry(HomePhase::idle(), state).subtitle, QStringLiteral("2.4 MB in the Trash. Deleted for good."));
    // A busy phase disables the row although the Trash could be emptied.
    EXPECT_FALSE(trashEntry(HomePhase::scanning(), state).isEnabled);
    EXPECT_FALSE(trashEntry(HomePhase::cleaning(), state).isEnabled);
    state.isRunning = true;
    // The idle phase does not block the row, so this shows that the running flag is enough by
    // itself.
    EXPECT_FALSE(trashEntry(HomePhase::idle(), state).isEnabled);

    EXPECT_EQ(trashConfirmationText(std::nullopt),
        QStringLiteral("Permanently delete everything in the Trash? You cannot undo this."));
    // Zero reads the same as unknown, so the question never contains a pointless "(Zero KB)".
    EXPECT_EQ(trashConfirmationText(0), QStringLiteral("Permanently delete everything in the Trash? You cannot undo this."));
    EXPECT_EQ(trashConfirmationText(2'400'000),
        QStringLiteral("Permanently delete everything in the Trash (2.4 MB)? You cannot undo this."));
}

TEST(HomeRulesTest, TheAppRowWaitsForAnyRun)
{
    HomeFaceState state;
    // The row needs no figure from the state, so a default one is enough to have it enabled.
    const EntryRowLook row = uninstallEntry(HomePhase::idle(), state);
    EXPECT_EQ(row.title, QStringLiteral("Remove unused apps"));
    EXPECT_EQ(row.subtitle, QStringLiteral("Move apps and leftovers to the Trash."));
    EXPECT_EQ(row.tint, ThemeColor::orange);
    EXPECT_TRUE(row.isEnabled);
    EXPECT_FALSE(uninstallEntry(HomePhase::scanning(), state).isEnabled);
    EXPECT_FALSE(uninstallEntry(HomePhase::cleaning(), state).isEnabled);
    state.isRunning = true;
    // A finished phase is not busy, so only the running flag can disable the row here. Apps are
    // moved to the Trash, which must not happen while a run may be working on it.
    EXPECT_FALSE(uninstallEntry(HomePhase::done(1), state).isEnabled);
}

} // namespace
} // namespace vexo::ui
