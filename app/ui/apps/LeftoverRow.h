#pragma once

#include "core/engine/apps/LeftoverCandidate.h"

#include <QWidget>

#include <string>

class QCheckBox;

namespace vexo::ui {
class ElidingLabel;
class TextLabel;
} // namespace vexo::ui

namespace vexo::ui::apps {

// One leftover: its check box, its path, how it was found and how many
// files it holds, the reason the guard left it alone (if it did) and its
// size. A candidate the guard refuses is dimmed and cannot be ticked.
class LeftoverRow final : public QWidget {
    Q_OBJECT

public:
    LeftoverRow(const LeftoverCandidate& candidate, bool isTicked, QWidget* parent = nullptr);

    const LeftoverCandidate& candidate() const { return candidate_; }
    void setTicked(bool ticked);
    bool isTicked() const;
    double opacity() const;

    QCheckBox* checkBox() const { return checkBox_; }
    ElidingLabel* pathLabel() const { return path_; }
    // The rule, the match and the file count, as shown.
    ElidingLabel* detailLabel() const { return detail_; }
    // Null while the guard allows the candidate.
    TextLabel* leftAloneLabel() const { return leftAlone_; }
    TextLabel* sizeLabel() const { return size_; }

signals:
    // The user changed the tick, in either direction.
    void toggleRequested(const std::string& candidateID);

private:
    LeftoverCandidate candidate_;
    QCheckBox* checkBox_;
    ElidingLabel* path_;
    ElidingLabel* detail_;
    TextLabel* leftAlone_ = nullptr;
    TextLabel* size_;
};

} // namespace vexo::ui::apps
