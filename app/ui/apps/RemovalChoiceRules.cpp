/*
 * Turns the facts about an application, its leftovers and the selection into the texts and small
 * decisions the detail column shows. The functions keep no state, so the widgets can call them in
 * whatever order they like. The card, its rows and the action bar share them, which keeps related
 * answers, such as a title and whether its button works, in step.
 */
#include "app/ui/apps/RemovalChoiceRules.h"

#include "app/model/Texts.h"
#include "app/ui/kit/text/ByteTexts.h"
#include "core/format/DateText.h"

#include <QStringList>

namespace vexo::ui::apps {

QString lastUsedText(std::chrono::system_clock::time_point date)
{
    return QString::fromStdString(format::dateText(date));
}

std::optional<HeaderNote> headerNote(const InstalledApp& app)
{
    using Kind = InstalledApp::Kind;
    // Flatpak is asked about before isSystemOwned, so a Flatpak application gets its note even
    // when the system does not own it. Other kinds get one only when system-owned.
    if (app.kind == Kind::flatpak) {
        return HeaderNote { QStringLiteral("Removed with Flatpak"),
            app.isSharedInstall
                ? QStringLiteral("It is installed for all users, so Flatpak asks for an administrator password. The "
                                 "application itself does not go to the Trash; the data it left behind does.")
                : QStringLiteral("The application itself is uninstalled with Flatpak and does not go to the Trash; "
                                 "the data it left behind does.") };
    }
    if (!app.isSystemOwned)
        return std::nullopt;
    if (app.kind == Kind::appImage) {
        return HeaderNote { QStringLiteral("Installed for all users"),
            QStringLiteral("Its data can still be cleared, but removing the application itself needs administrator "
                           "rights.") };
    }
    if (app.kind == Kind::systemPackage) {
        return HeaderNote { QStringLiteral("This application is part of macOS"),
            QStringLiteral("Its data can still be cleared. Remove the application itself with the package manager.") };
    }
    return HeaderNote { QStringLiteral("This application is part of macOS"),
        QStringLiteral("Its data can still be cleared, but the application itself is left in place.") };
}

QString locationsFoundText(std::size_t count)
{
    return translated("%lld location(s) found", count);
}

QString matchText(LeftoverConfidence confidence)
{
    // Whatever is not certain counts as a match by name, so a further confidence level would show
    // the warning until it is given a text here.
    return confidence == LeftoverConfidence::certain ? translated("Matched by bundle identifier")
                                                     : translated("Matched by name — verify before removing");
}

QString fileCountText(std::int64_t count)
{
    return translated("%lld file(s)", count);
}

QString ruleLabelText(const LeftoverCandidate& candidate)
{
    return translated(QString::fromStdString(candidate.ruleLabel));
}

QString leftoverDetailText(const LeftoverCandidate& candidate)
{
    // Two spaces each side of the dot come close to the 6 points.
    return QStringList { ruleLabelText(candidate), matchText(candidate.confidence), fileCountText(candidate.fileCount) }
        .join(QStringLiteral("  ·  "));
}

std::optional<QString> leftAloneText(const EngineGuard::Decision& decision)
{
    const std::optional<std::string> reason = decision.reason();
    // A refusal without a reason gives no text, though the row is still dimmed and its box
    // disabled, as those go by isAllowed() alone.
    if (decision.isAllowed() || !reason)
        return std::nullopt;
    return translated("Left alone: %@", translated(QString::fromStdString(*reason)));
}

double leftoverOpacity(const LeftoverCandidate& candidate)
{
    return candidate.decision.isAllowed() ? 1.0 : refusedLeftoverOpacity;
}

bool hasDividerAfter(const LeftoverCandidate& candidate, const std::vector<LeftoverCandidate>& candidates)
{
    // Compares paths, not positions: an earlier candidate with the same path as the last one would
    // get no divider either.
    return !candidates.empty() && candidate.url != candidates.back().url;
}

QString selectionTitleText(std::int64_t items)
{
    return items != 0 ? translated("%lld item(s) selected", items) : translated("Nothing selected");
}

QString selectionDetailText(std::int64_t bytes)
{
    return translated("%@ · moved to the Trash, so you can put it back", standardByteText(bytes));
}

QString moveButtonTitle(const std::string& name)
{
    return translated("Move %@ to Trash", name);
}

bool canMove(std::int64_t items)
{
    // The same test as in selectionTitleText, so the button is off exactly when the title says
    // nothing is selected. The size plays no part: one item of 0 bytes can be moved.
    return items != 0;
}

QString runningText(const std::optional<QString>& runningTitle)
{
    return runningTitle ? translated(*runningTitle) : translated("Working…");
}

} // namespace vexo::ui::apps
