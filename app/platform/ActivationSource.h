#pragma once

#include <QObject>

namespace vexo {

// Announces that the application became the active one (brought to the
// front). This base never announces anything on its own: it serves programs
// without a desktop, and tests, which emit `activated` themselves.
class ActivationSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // How many connections listen; lets tests see that a listener registered once.
    int listenerCount() const { return receivers(SIGNAL(activated())); }

signals:
    void activated();
};

} // namespace vexo
