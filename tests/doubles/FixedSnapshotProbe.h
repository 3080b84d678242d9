#pragma once

#include "app/platform/SnapshotProbe.h"

#include <atomic>

namespace vexo {

// The test double: answers what the test set and counts the questions.
class FixedSnapshotProbe final : public SnapshotProbe {
public:
    explicit FixedSnapshotProbe(bool answer = false)
        : answer_(answer)
    {
    }

    bool hasLocalSnapshots() const override
    {
        ++questions_;
        return answer_;
    }

    void setAnswer(bool answer) { answer_ = answer; }
    int questions() const { return questions_; }

private:
    std::atomic<bool> answer_;
    mutable std::atomic<int> questions_ { 0 };
};

} // namespace vexo
