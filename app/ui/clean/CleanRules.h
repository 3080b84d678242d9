#pragma once

#include "app/model/RunSummary.h"
#include "app/ui/kit/style/Theme.h"
#include "core/engine/catalog/EngineTarget.h"
#include "core/report/CleanReport.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The Clean screen's text and colour rules, apart from any widget. Texts are
// returned looked up, except where a function says a widget looks them up.
namespace vexo::ui {

// A text drawn in a tint over a capsule of that tint at an opacity.
struct TintedText {
    QString text;
    ThemeColor tint;
    qreal fillOpacity = 1;

    bool operator==(const TintedText&) const = default;
};

// The header card's badge: "No results yet" without a report, "Live results"
// after a real cleanup, else the report's mode.
TintedText modeBadge(std::optional<CleanRunMode> reportMode, bool lastCleanWasDryRun);
// The header's badge: "Running" while a run goes (the report below is the
// last one, not what is happening), else modeBadge.
TintedText headerBadge(bool isRunning, std::optional<CleanRunMode> reportMode, bool lastCleanWasDryRun);

// What the screen shows, in one sentence under the badge.
QString purposeText(bool isRunning, std::optional<CleanRunMode> reportMode, bool lastCleanWasDryRun);

// The last finished run of any kind: "Cancelled" or "Failed" in orange,
// "Finished" in the secondary colour, and its duration.
struct LastRunTexts {
    QString status;
    ThemeColor statusColor;
    QString duration;

    bool operator==(const LastRunTexts&) const = default;
};
LastRunTexts lastRunTexts(const RunSummary& run);
// What the header says of the last run: nothing while a run goes (it would
// read "Finished" above "Working…") or before any run.
std::optional<LastRunTexts> headerLastRun(const std::optional<RunSummary>& lastRun, bool isRunning);

// The report shows a real cleanup (not a preview).
bool showsLiveResults(CleanRunMode mode, bool lastCleanWasDryRun);

// What a screen reader hears when a run of this screen ends: the report's
// kind and the run's status ("Cleanup, Finished"), then the run's error
// when it has one, else the amount line ("50.5 MB reclaimed in this run").
struct RunEndAnnouncement {
    QString text;
    QString details;

    bool operator==(const RunEndAnnouncement&) const = default;
};
RunEndAnnouncement runEndAnnouncement(const CleanReport& report, bool lastCleanWasDryRun, const RunSummary& run,
    const std::optional<QString>& error);

// The title over the model's clean error, in English (the message looks it
// up): "Nothing was cleaned" when there was nothing to run (nothing selected,
// no Trash), else "The cleanup run did not finish".
QString cleanErrorTitle(const QString& cleanError);

// "%lld of %lld kinds of files selected", with " · includes emptying the
// Trash" when the Trash is among the selected targets. The total counts the
// administrator targets only while they are included.
QString pickerSummary(const std::vector<EngineTarget>& selectedTargets, std::size_t userTargetCount,
    std::size_t administratorTargetCount, bool includeSystemLocations);

// The user targets grouped by category, in the category order; a category
// without a user target gives no group.
struct TargetGroup {
    EngineTarget::Category category;
    std::vector<EngineTarget> targets;
};
std::vector<TargetGroup> targetGroups(const std::vector<EngineTarget>& userTargets);

QString categorySymbol(EngineTarget::Category category);

// The box of a group of targets ("Shared system files"): checked when the
// group is on and every child is ticked, mixed when only some are, unchecked
// when none are or the group is off. A group without children shows whether
// it is on.
Qt::CheckState groupCheckState(bool isOn, std::size_t tickedChildren, std::size_t children);

// The badges of a picker row, in the order shown: "Check first" for a target
// that is not safe by default, "Permanent" for the Trash.
std::vector<TintedText> targetBadges(const EngineTarget& target);

// The state menu of the filter bar, in order.
struct StateFilterEntry {
    QString text;
    std::optional<CleanItemState> state;
};
std::vector<StateFilterEntry> stateFilterEntries();

// "%lld of %lld items".
QString itemCountText(std::int64_t visible, std::int64_t total);

// A section card's count capsule: its listed items.
QString sectionCountText(std::size_t listedItems);
// A section card's planned amount; none at 0.
std::optional<QString> sectionPlannedText(std::int64_t plannedBytes);

// An item's size: its own text, else its bytes when at least 1, else "—".
QString itemSizeText(const CleanItem& item);
// Primary while the item has bytes (even 0), tertiary without.
ThemeColor itemSizeColor(const CleanItem& item);
// "Copy line": the label, " — " and the size text.
QString copyLineText(const CleanItem& item);

// The fill of an item's state dot.
struct DotColor {
    ThemeColor color;
    qreal opacity = 1;

    bool operator==(const DotColor&) const = default;
};
DotColor stateDotColor(CleanItemState state);

// A note row's symbol and its colour.
struct NoteLook {
    QString symbol;
    ThemeColor color;

    bool operator==(const NoteLook&) const = default;
};
NoteLook noteLook(CleanNote::Kind kind);

// The summary card's title in English (the card looks it up): the
// headline, else "Summary".
QString summaryTitle(const CleanReport& report);
// The headline amount: the potential text, the tracked text, the planned
// bytes, the reclaimable bytes, else "—".
QString summaryAmountText(const CleanReport& report);
// "reclaimed in this run" after a real cleanup, else "can be removed".
QString reclaimableCaption(const CleanReport& report, bool lastCleanWasDryRun);
// What earlier runs freed: the lifetime total less this report's own run
// (the model adds a run to the total before it publishes the report), never
// below 0.
std::int64_t freedEarlier(const CleanReport& report, std::int64_t totalFreedBytes);
// The detail rows present, in order, as (label, value) in English: a
// DetailRow looks both up. "Already reclaimed earlier" is freedEarlier, not
// this run's amount, which the headline shows.
std::vector<std::pair<QString, QString>> summaryDetailRows(
    const CleanReport& report, bool lastCleanWasDryRun, std::int64_t totalFreedBytes);
// "• " and the note.
QString summaryNoteLine(const std::string& note);

// The empty text of the section list: the report holds nothing at all, or
// the filters hid everything.
QString emptySectionsText(const CleanReport& report);

} // namespace vexo::ui
