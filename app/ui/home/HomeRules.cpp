/*
 * Turns a HomePhase and a HomeFaceState into what the home face displays: sizes, texts, ring,
 * buttons, statistics tiles and entry rows. The functions keep no state of their own, so a change
 * of phase or figures shows only when they are called again. A run still going takes its figures
 * from the state, while a finished one takes them from the phase's own payload, which later runs
 * cannot alter. Tiles and rows are filled by position, so their values must stay in the order of
 * the struct fields.
 */
#include "app/ui/home/HomeRules.h"

#include "app/model/Texts.h"
#include "app/ui/kit/text/ByteTexts.h"

#include <algorithm>
#include <cmath>

namespace vexo::ui {
namespace {

using Kind = HomePhase::Kind;

constexpr int compactBelowHeight = 760;

QString bytes(qint64 value) { return standardByteText(value); }

// Whole numbers, halves away from zero.
long long roundedHalfAway(double value) { return std::llround(value); }

// True only for a run of this face. The entry rows test it together with state.isRunning, and
// either one is enough to disable them.
bool isRunPhase(const HomePhase& phase) { return phase.isBusy(); }

} // namespace

// The values follow the field order of HomeLayoutMetrics: compact flag, ring size, centre width,
// buttons area height. The full-size set repeats the defaults in that struct, so change both
// together.
HomeLayoutMetrics homeLayoutMetrics(int height)
{
    if (height < compactBelowHeight)
        return { true, 200, 136, 86 };
    return { false, 240, 176, 96 };
}

bool selectionIsSafe(const std::vector<EngineTarget>& targets)
{
    for (const EngineTarget& target : targets) {
        // One unsuitable target decides the answer. The Trash is ruled out by its id, so it fails
        // here even if it is flagged safe by default.
        if (!target.isSafeByDefault || target.id == "trash" || target.access != EngineTarget::Access::user)
            return false;
    }
    return true;
}

QString headline(const HomePhase& phase, const HomeFaceState& state)
{
    switch (phase.kind) {
    case Kind::idle:
        return translated("Give your Mac a quick clean");
    case Kind::scanning:
        // The running total comes from the state, because HomePhase::scanning() and cleaning()
        // carry 0 bytes.
        return translated("Found %@ so far", bytes(state.cleanRunningBytes));
    case Kind::found:
        return translated("Found %@ of junk", bytes(phase.bytes));
    case Kind::nothingFound:
        return translated("Your Mac is already clean");
    case Kind::cleaning:
        return translated("Cleaned %@ so far", bytes(state.cleanRunningBytes));
    case Kind::done:
        return phase.wasStopped ? translated("Cleaning stopped") : translated("All done!");
    case Kind::trashEmptied:
        return phase.wasStopped ? translated("Cleaning stopped") : translated("The Trash is empty");
    case Kind::failed:
        return translated("Something went wrong");
    case Kind::nothingSelected:
        return translated("Nothing is selected");
    }
    // Each kind returns above, so this is reached only with a value outside the enum. Leaving out
    // a default label lets a compiler's switch warning point to a kind added later.
    return {};
}

bool headlineIsOutcome(const HomePhase& phase)
{
    // Decided by exclusion: a kind added later counts as an outcome unless isBusy() covers it.
    return phase.kind != Kind::idle && !phase.isBusy();
}

QString subline(const HomePhase& phase, const HomeFaceState& state)
{
    switch (phase.kind) {
    case Kind::idle:
        return translated("Press the button below. Nothing is deleted until you say so.");
    case Kind::scanning:
    case Kind::cleaning:
        return stageLine(state.cleanStageName);
    case Kind::found:
        // The wording follows the state's flag at the time of the call, not anything stored in the
        // phase when the scan ended.
        return state.isSelectionSafe
            ? translated("Only app caches and logs that rebuild themselves. Your documents, photos and apps are "
                         "never touched.")
            : translated("The categories selected in Details will be cleaned. Review the item list there before "
                         "continuing.");
    case Kind::nothingFound:
        return translated("There is nothing worth removing right now. Come back in a week or two.");
    case Kind::done:
        // Tested first, so a stopped run reports what it freed and never goes on to the text about
        // more free space.
        if (phase.wasStopped)
            return translated("Freed %@. Files not yet processed were left alone.", bytes(phase.bytes));
        // A reason replaces the sentence with the amount, since that sentence would claim space
        // the disk does not show yet.
        if (state.spaceNotYetReturnedReason)
            return *state.spaceNotYetReturnedReason;
        return translated("Your Mac now has %@ more free space.", bytes(phase.bytes));
    // The same line serves a complete and a stopped Trash run; only the headline tells them apart.
    case Kind::trashEmptied:
        return translated("Freed %@.", bytes(phase.bytes));
    case Kind::failed:
        return translated(phase.message);
    case Kind::nothingSelected:
        return translated("Choose what to clean in Details.");
    }
    return {};
}

QString stageLine(const std::optional<QString>& stageName)
{
    if (stageName)
        return translated("Checking %@", *stageName);
    return translated("Just a moment…");
}

double ringProgress(const HomePhase& phase, const HomeFaceState& state)
{
    switch (phase.kind) {
    case Kind::idle:
    case Kind::failed:
    case Kind::nothingSelected:
        return 0;
    case Kind::scanning:
    case Kind::cleaning:
        return state.cleanProgress;
    // Covers found, nothingFound, done and trashEmptied. A run that was stopped fills the ring
    // too, as wasStopped is not looked at here.
    default:
        return 1;
    }
}

std::optional<QString> ringAccessibleName(const HomePhase& phase)
{
    switch (phase.kind) {
    case Kind::idle:
    case Kind::scanning:
    case Kind::found:
    case Kind::nothingFound:
        return translated("Scan progress");
    case Kind::cleaning:
    case Kind::done:
    case Kind::trashEmptied:
        return translated("Cleanup progress");
    case Kind::failed:
    // Has no name either, like a failure, so callers must be ready for an empty result.
    case Kind::nothingSelected:
        break;
    }
    return std::nullopt;
}

// Each list starts and ends with the same colour, so a gradient laid around the closed ring joins
// without a visible seam.
QList<ThemeColor> ringColors(const HomePhase& phase)
{
    switch (phase.kind) {
    case Kind::nothingFound:
    case Kind::done:
    case Kind::trashEmptied:
        return { ThemeColor::mint, ThemeColor::green, ThemeColor::teal, ThemeColor::mint };
    case Kind::failed:
        return { ThemeColor::orange, ThemeColor::red, ThemeColor::orange };
    default:
        return { ThemeColor::cyan, ThemeColor::blue, ThemeColor::purple, ThemeColor::pink, ThemeColor::cyan };
    }
}

RingCentre ringCentre(const HomePhase& phase)
{
    switch (phase.kind) {
    case Kind::idle:
    case Kind::nothingSelected:
        return RingCentre::face;
    case Kind::scanning:
        return RingCentre::sniffingDog;
    case Kind::cleaning:
        return RingCentre::buryingDog;
    case Kind::found:
        return RingCentre::foundAmount;
    case Kind::nothingFound:
        return RingCentre::seal;
    case Kind::done:
    case Kind::trashEmptied:
        return RingCentre::freedAmount;
    case Kind::failed:
        return RingCentre::warning;
    }
    return RingCentre::face;
}

// NaN and infinity both give 0, because std::clamp lets NaN through and std::llround has no
// defined result for it. For example, 0.426 becomes 42.6 and shows as 43, and 1.2 is limited to
// 100.
QString percentText(double progress)
{
    // A run's share is 0 to 100 %, whatever a count on its way shows.
    const double percent = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) * 100 : 0;
    return translated("%lld%%", roundedHalfAway(percent));
}

QString amountCaption(RingCentre centre)
{
    // Only foundAmount is told apart; any other centre gets "freed", so this makes sense just for
    // the two centres that show an amount.
    return centre == RingCentre::foundAmount ? translated("can be freed") : translated("freed");
}

// isRunning disables only the buttons that would start a run, Scan and Clean Now. The others stay
// usable while a run goes on elsewhere.
QList<HomeButton> homeButtons(const HomePhase& phase, bool isRunning)
{
    switch (phase.kind) {
    case Kind::idle:
        return { { translated("Scan"), HomeButtonStyle::big, HomeAction::scan, true, !isRunning } };
    case Kind::scanning:
    case Kind::cleaning:
        // Not the default button, so pressing Return during a run does not stop it.
        return { { translated("Stop"), HomeButtonStyle::soft, HomeAction::stop, false, true } };
    case Kind::found:
        return {
            { translated("Clean Now"), HomeButtonStyle::big, HomeAction::cleanNow, true, !isRunning },
            { translated("Not now"), HomeButtonStyle::plain, HomeAction::notNow, false, true },
        };
    case Kind::nothingFound:
    case Kind::done:
    case Kind::trashEmptied:
        return { { translated("Done"), HomeButtonStyle::big, HomeAction::done, true, true } };
    case Kind::failed:
        return { { translated("Try Again"), HomeButtonStyle::big, HomeAction::tryAgain, true, true } };
    case Kind::nothingSelected:
        // No retry: it could only be refused again.
        return {
            { translated("Choose in Details"), HomeButtonStyle::big, HomeAction::chooseInDetails, true, true },
            { translated("Not now"), HomeButtonStyle::plain, HomeAction::notNow, false, true },
        };
    }
    return {};
}

std::optional<double> diskUsedFraction(std::optional<qint64> freeSpace, std::optional<qint64> capacity)
{
    // Rejecting a capacity of 0 or less also keeps the division below from dividing by zero.
    if (!freeSpace || !capacity || *capacity <= 0)
        return std::nullopt;
    // With 190 free of 1000 this is 0.81. The result is not limited to 0 to 1: more free space
    // than capacity gives a negative share, which freeSpaceCard raises to 0 for its words.
    return 1.0 - static_cast<double>(*freeSpace) / static_cast<double>(*capacity);
}

QString statAmountText(const StatAmount& amount)
{
    switch (amount.kind) {
    case StatAmount::Kind::bytes:
        // The amount is a double so that it can pass through fractions while counting; it is
        // rounded to whole bytes before formatting.
        return bytes(qRound64(amount.value));
    case StatAmount::Kind::percent:
        // The same rounding as in memoryCard, so a count that reaches its target ends on the
        // tile's own text.
        return QString::number(roundedHalfAway(amount.value)) + QLatin1Char('%');
    case StatAmount::Kind::none:
        break;
    }
    return missingValueText();
}

StatCardContent freeSpaceCard(const HomeFaceState& state)
{
    const std::optional<double> used = diskUsedFraction(state.freeSpaceBytes, state.capacityBytes);
    // Each part depends on its own figure: with the capacity known but not the free space, the
    // caption still appears while the share and its description stay empty.
    return {
        QStringLiteral("internaldrive.fill"),
        ThemeColor::blue,
        QStringLiteral("Free space"),
        standardByteText(state.freeSpaceBytes),
        used,
        state.capacityBytes ? std::optional(translated("of %@", bytes(*state.capacityBytes))) : std::nullopt,
        state.freeSpaceBytes ? StatAmount { StatAmount::Kind::bytes, static_cast<double>(*state.freeSpaceBytes) }
                             : StatAmount {},
        used ? std::optional(translated("%lld%% used", roundedHalfAway(std::clamp(*used, 0.0, 1.0) * 100)))
             : std::nullopt,
    };
}

StatCardContent memoryCard(const HomeFaceState& state)
{
    // A value that is not a number shows as missing rather than as a made-up figure.
    const std::optional<double> percent
        = state.memoryUsedPercent && std::isfinite(*state.memoryUsedPercent) ? state.memoryUsedPercent : std::nullopt;
    // The percentage is on a 0 to 100 scale and the bar's share on 0 to 1: 62.4 shows as "62%"
    // with a share of 0.624, while the amount keeps the unrounded 62.4.
    return {
        QStringLiteral("memorychip.fill"),
        ThemeColor::purple,
        QStringLiteral("Memory in use"),
        percent ? QString::number(roundedHalfAway(*percent)) + QLatin1Char('%') : missingValueText(),
        percent ? std::optional(*percent / 100) : std::nullopt,
        state.memoryTotalBytes ? std::optional(translated("of %@", bytes(*state.memoryTotalBytes))) : std::nullopt,
        percent ? StatAmount { StatAmount::Kind::percent, *percent } : StatAmount {},
    };
}

StatCardContent freedCard(const HomeFaceState& state)
{
    // Zero or a negative total counts as nothing freed: the tile then shows the missing-value
    // text, "not cleaned yet" and an amount that does not count.
    const bool hasFreed = state.totalFreedBytes >= 1;
    return {
        QStringLiteral("sparkles"),
        ThemeColor::green,
        QStringLiteral("Freed by Vexo"),
        hasFreed ? bytes(state.totalFreedBytes) : missingValueText(),
        std::nullopt,
        hasFreed ? translated("in total") : translated("not cleaned yet"),
        hasFreed ? StatAmount { StatAmount::Kind::bytes, static_cast<double>(state.totalFreedBytes) } : StatAmount {},
    };
}

EntryRowLook uninstallEntry(const HomePhase& phase, const HomeFaceState& state)
{
    // The opacity stays 1 even when the row is disabled, unlike the Trash row, which fades when
    // known to be empty.
    return {
        translated("Remove unused apps"),
        translated("Move apps and leftovers to the Trash."),
        QStringLiteral("shippingbox.fill"),
        ThemeColor::orange,
        !isRunPhase(phase) && !state.isRunning,
        1,
    };
}

EntryRowLook trashEntry(const HomePhase& phase, const HomeFaceState& state)
{
    // An unset size does not equal 0, so an unknown Trash is not treated as empty.
    const bool isKnownEmpty = state.hasFullDiskAccess && state.trashBytes == qint64(0);
    // canEmptyTrash matters only once access is granted. Without access the row stays enabled,
    // since its subtitle then asks the user to allow it.
    const bool isBlocked = isRunPhase(phase) || state.isRunning || (state.hasFullDiskAccess && !state.canEmptyTrash);
    return {
        translated("Empty Trash"),
        trashSubtitle(state.hasFullDiskAccess, state.trashBytes),
        QStringLiteral("trash.fill"),
        isKnownEmpty ? ThemeColor::secondary : ThemeColor::teal,
        !isBlocked,
        isKnownEmpty ? 0.5 : 1.0,
    };
}

QString trashSubtitle(bool hasFullDiskAccess, std::optional<qint64> trashBytes)
{
    // Access is tested before the size, so a size passed without access is ignored.
    if (!hasFullDiskAccess)
        return translated("Allow Full Disk Access to see and empty the Trash.");
    if (!trashBytes)
        return translated("Permanently delete everything in the Trash.");
    if (*trashBytes != 0)
        return translated("%@ in the Trash. Deleted for good.", bytes(*trashBytes));
    return translated("The Trash is already empty.");
}

QString trashConfirmationText(std::optional<qint64> trashBytes)
{
    // An unknown size and one below 1 share the wording without an amount, so the question never
    // quotes zero bytes.
    if (!trashBytes || *trashBytes < 1)
        return translated("Permanently delete everything in the Trash? You cannot undo this.");
    return translated("Permanently delete everything in the Trash (%@)? You cannot undo this.", bytes(*trashBytes));
}

} // namespace vexo::ui
