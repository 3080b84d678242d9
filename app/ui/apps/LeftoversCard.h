#pragma once

#include "app/ui/kit/services/UiServices.h"
#include "app/ui/kit/widgets/Card.h"
#include "core/engine/apps/LeftoverCandidate.h"

#include <set>
#include <string>
#include <vector>

class QCheckBox;
class QVBoxLayout;

namespace vexo::ui {
class TextLabel;
}

namespace vexo::ui::apps {

class LeftoverRow;
class TintedButton;

// The "Data left behind" card: while the search runs a spinner, with nothing
// found a sentence, otherwise the count with "Select all" and "Clear", the
// toggle for the application bundle and one row per candidate.
class LeftoversCard final : public Card {
    Q_OBJECT

public:
    enum class Content { searching, nothingFound, candidates };

    explicit LeftoversCard(const UiServices& services, QWidget* parent = nullptr);

    // The model's state. Rows are made anew only when the candidates change;
    // ticks and the toggle are updated in place, so focus stays where it is.
    // The toggle is off and dimmed for an application that cannot be removed.
    void present(bool isSearching, const std::vector<LeftoverCandidate>& candidates,
        const std::set<std::string>& ticked, bool includeApplicationBundle, bool canIncludeApplicationBundle);

    Content content() const { return content_; }
    QString countText() const;
    const QList<LeftoverRow*>& rows() const { return rows_; }
    LeftoverRow* row(const std::string& candidateID) const;
    // Whether a divider follows the row.
    bool hasDividerAfter(const LeftoverRow* row) const;
    TintedButton* selectAllButton() const { return selectAll_; }
    TintedButton* clearButton() const { return clear_; }
    QCheckBox* bundleToggle() const { return bundleToggle_; }

signals:
    void selectAllClicked();
    void clearClicked();
    void includeApplicationBundleToggled(bool include);
    void leftoverToggled(const std::string& candidateID);

private:
    void rebuildRows(const std::vector<LeftoverCandidate>& candidates, const std::set<std::string>& ticked);

    Content content_ = Content::searching;
    QWidget* searching_;
    QWidget* nothingFound_;
    QWidget* list_;
    TextLabel* count_;
    TintedButton* selectAll_;
    TintedButton* clear_;
    QCheckBox* bundleToggle_;
    QVBoxLayout* rowsLayout_;
    QList<LeftoverRow*> rows_;
    QList<LeftoverRow*> rowsWithDivider_;
    std::vector<LeftoverCandidate> candidates_;
};

} // namespace vexo::ui::apps
