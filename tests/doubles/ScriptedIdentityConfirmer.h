#pragma once

#include "app/platform/IdentityConfirmer.h"

#include <QPromise>
#include <QStringList>

#include <memory>
#include <vector>

namespace vexo {

// The test double: reports the capability the test set, answers every
// evaluation with `reply` (or holds it until answerHeld() when holdReplies is
// set), and remembers what it was asked. GUI thread only.
class ScriptedIdentityConfirmer final : public IdentityConfirmer {
public:
    IdentityCapability capability;
    IdentityReply reply { true, std::nullopt };
    bool holdReplies = false;

    int policyChecks = 0;
    QStringList reasons;
    QStringList cancelTitles;

    IdentityCapability checkPolicy() override
    {
        ++policyChecks;
        return capability;
    }

    QFuture<IdentityReply> evaluate(const QString& reason, const QString& cancelTitle) override
    {
        reasons.append(reason);
        cancelTitles.append(cancelTitle);
        if (!holdReplies)
            return QtFuture::makeReadyFuture(reply);
        auto promise = std::make_shared<QPromise<IdentityReply>>();
        promise->start();
        held_.push_back(promise);
        return promise->future();
    }

    // Answers every held evaluation with `answer`.
    void answerHeld(const IdentityReply& answer)
    {
        for (const auto& promise : held_) {
            promise->addResult(answer);
            promise->finish();
        }
        held_.clear();
    }

private:
    std::vector<std::shared_ptr<QPromise<IdentityReply>>> held_;
};

} // namespace vexo
