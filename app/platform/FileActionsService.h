#pragma once

#include <QString>
#include <QStringList>

#include <mutex>

namespace vexo {

// Hands a path over to the desktop. reveal() returns at once; the desktop is
// asked off the GUI thread, and nothing is reported when it does not answer.
class FileActionsService {
public:
    virtual ~FileActionsService() = default;
    // Shows the path selected in the file manager.
    virtual void reveal(const QString& path) = 0;
};

// The test double: remembers every path it was asked to reveal.
class RecordingFileActions final : public FileActionsService {
public:
    void reveal(const QString& path) override
    {
        std::lock_guard guard(lock_);
        revealed_.append(path);
    }

    QStringList revealed() const
    {
        std::lock_guard guard(lock_);
        return revealed_;
    }

private:
    mutable std::mutex lock_;
    QStringList revealed_;
};

} // namespace vexo
