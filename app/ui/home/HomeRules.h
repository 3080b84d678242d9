#pragma once

#include "app/ui/home/HomeFaceState.h"
#include "app/ui/home/HomePhase.h"
#include "app/ui/kit/style/Theme.h"
#include "core/engine/catalog/EngineTarget.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace vexo::ui {

// The sizes of the home face, by the height of the area it is given.
struct HomeLayoutMetrics {
    bool isCompact = false;
    int ringSize = 240;
    // The width of what the ring holds in its centre.
    int centreWidth = 176;
    // The buttons are aligned to the top of this area.
    int buttonsAreaHeight = 96;

    bool operator==(const HomeLayoutMetrics&) const = default;
};

// Compact below 760 high; exactly 760 is not.
HomeLayoutMetrics homeLayoutMetrics(int height);

// The first safe-kinds text holds when every selected target is safe by
// default, is not the Trash and needs no administrator (an empty selection too).
bool selectionIsSafe(const std::vector<EngineTarget>& targets);

QString headline(const HomePhase& phase, const HomeFaceState& state);
QString subline(const HomePhase& phase, const HomeFaceState& state);
// The headline says how a run ended (or why none ran), and a screen reader
// speaks it on its own: every phase but idle and the two of a run going.
bool headlineIsOutcome(const HomePhase& phase);
// "Checking <stage>" while a stage is named, else "Just a moment…".
QString stageLine(const std::optional<QString>& stageName);

double ringProgress(const HomePhase& phase, const HomeFaceState& state);
QList<ThemeColor> ringColors(const HomePhase& phase);
// What the ring measures, as a screen reader names it: "Scan progress" up to
// the scan's result, "Cleanup progress" from a cleanup (or emptying the
// Trash) on. None for a failure: the ring keeps the name of the run that
// failed.
std::optional<QString> ringAccessibleName(const HomePhase& phase);

// What the ring holds in its centre.
enum class RingCentre { face, sniffingDog, buryingDog, foundAmount, seal, freedAmount, warning };
RingCentre ringCentre(const HomePhase& phase);
// The progress as a whole percentage ("42%"), halves away from zero.
QString percentText(double progress);
// The caption under the amount in the centre: "can be freed" or "freed".
QString amountCaption(RingCentre centre);

enum class HomeButtonStyle { big, soft, plain };
enum class HomeAction { scan, stop, cleanNow, notNow, done, tryAgain, chooseInDetails };

struct HomeButton {
    QString title;
    HomeButtonStyle style = HomeButtonStyle::big;
    HomeAction action = HomeAction::scan;
    // Bound to Return.
    bool isDefault = false;
    // Scan and Clean Now would only be refused while any run is going.
    bool isEnabled = true;

    bool operator==(const HomeButton&) const = default;
};

// The buttons of a phase, top to bottom.
QList<HomeButton> homeButtons(const HomePhase& phase, bool isRunning);

// One statistics tile.
// The figure behind a tile's value, which the value counts to when it
// changes: a byte count or a percentage. None for a value that does not
// count (a dash).
struct StatAmount {
    enum class Kind { none, bytes, percent };
    Kind kind = Kind::none;
    double value = 0;

    bool operator==(const StatAmount&) const = default;
};

// The value text of an amount as it counts: the byte text, or a whole
// percentage.
QString statAmountText(const StatAmount& amount);

struct StatCardContent {
    QString systemImage;
    ThemeColor tint = ThemeColor::blue;
    // English; the card looks it up.
    QString title;
    QString value;
    std::optional<double> fraction;
    std::optional<QString> caption;
    StatAmount amount;
    // What the bar shows, in words, for a screen reader, where the title
    // alone would not say it: the Free space tile's bar is the used share
    // ("81% used"). The bar's value is always the share it draws.
    std::optional<QString> barDescription = std::nullopt;

    bool operator==(const StatCardContent&) const = default;
};

// 1 − free ÷ capacity when both are known and the capacity is above 0.
std::optional<double> diskUsedFraction(std::optional<qint64> freeSpace, std::optional<qint64> capacity);
StatCardContent freeSpaceCard(const HomeFaceState& state);
StatCardContent memoryCard(const HomeFaceState& state);
StatCardContent freedCard(const HomeFaceState& state);

// One of the two entry rows under the tiles.
struct EntryRowLook {
    QString title;
    QString subtitle;
    QString systemImage;
    ThemeColor tint = ThemeColor::orange;
    bool isEnabled = true;
    qreal opacity = 1;

    bool operator==(const EntryRowLook&) const = default;
};

EntryRowLook uninstallEntry(const HomePhase& phase, const HomeFaceState& state);
EntryRowLook trashEntry(const HomePhase& phase, const HomeFaceState& state);
QString trashSubtitle(bool hasFullDiskAccess, std::optional<qint64> trashBytes);

// The message of "Empty the Trash?".
QString trashConfirmationText(std::optional<qint64> trashBytes);

} // namespace vexo::ui
