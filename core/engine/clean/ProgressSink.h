#pragma once

#include <functional>
#include <string>
#include <utility>

namespace vexo {

// What one line of a run's log reports; the console colours lines by kind.
enum class LogLineKind { command, output, success, warning, error, notice };

// A run's log-line callback. The handler may be called from any thread; the
// model's handler hands each line over to the GUI thread.
class ProgressSink {
public:
    using Handler = std::function<void(LogLineKind, const std::string&)>;

    explicit ProgressSink(Handler handler) : handler(std::move(handler)) {}

    void operator()(LogLineKind kind, const std::string& text) const
    {
        if (handler)
            handler(kind, text);
    }

    Handler handler;
};

} // namespace vexo
