#include "app/platform/linux/ToolSnapshotProbe.h"

#include "core/platform/ProcessLauncher.h"

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace vexo {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// After a kill the tool has ended at once unless it runs as another user; the
// answer is no either way, so the wait for its pipes stays short.
constexpr milliseconds afterKillLimit { 500 };

milliseconds remainingUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? left : milliseconds(0);
}

} // namespace

ToolSnapshotProbe::ToolSnapshotProbe(std::string tool, std::vector<std::string> arguments, milliseconds limit)
    : tool_(std::move(tool))
    , arguments_(std::move(arguments))
    , limit_(limit)
{
}

bool ToolSnapshotProbe::hasLocalSnapshots() const
{
    LaunchResult launched = launchProcess(tool_, arguments_);
    if (!launched.process)
        return false;
    LaunchedProcess& process = *launched.process;
    const auto deadline = Clock::now() + limit_;
    // Output first, then the exit, both within the one limit; the exit status
    // says nothing the output does not.
    ProcessOutput output = process.collectOutput(limit_);
    if (!process.waitForExit(remainingUntil(deadline))) {
        process.kill();
        process.waitForExit(afterKillLimit);
        return false;
    }
    return mentionsSnapshots(output.standardOutput);
}

bool ToolSnapshotProbe::mentionsSnapshots(std::string_view output)
{
    // Stateless: a sequence cut off at the end is an error too, so any output
    // that is not wholly UTF-8 counts as no answer.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(QByteArrayView(output.data(), static_cast<qsizetype>(output.size())));
    if (decoder.hasError())
        return false;
    return text.contains(QStringLiteral("com.apple.TimeMachine"));
}

} // namespace vexo
