#pragma once

#include <QString>

namespace vexo {

// Hands a path over to the desktop. reveal() returns at once; the desktop is
// asked off the GUI thread, and nothing is reported when it does not answer.
class FileActionsService {
public:
    virtual ~FileActionsService() = default;
    // Shows the path selected in the file manager.
    virtual void reveal(const QString& path) = 0;
};

} // namespace vexo
