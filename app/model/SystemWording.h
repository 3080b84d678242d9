#pragma once

#include <QTranslator>

namespace vexo {

// The program's texts in the words of the system it runs on: a translation,
// compiled into the program, whose keys are the English texts. It names the
// computer, the file manager and the administrator password where the English
// texts name another system's, and gives counts their singular. While an
// object lives its translation is installed, and the core's texts (engine
// reasons, report notes, status texts) are looked up through it as well.
// Objects may nest (a test inside a program that installed it already):
// the core's lookup stays until the last one goes. GUI thread only.
class SystemWording final {
public:
    SystemWording();
    ~SystemWording();
    SystemWording(const SystemWording&) = delete;
    SystemWording& operator=(const SystemWording&) = delete;

    // False when the translation could not be loaded: the English texts show.
    bool isInstalled() const { return isInstalled_; }

private:
    QTranslator translator_;
    bool isInstalled_ = false;
};

} // namespace vexo
