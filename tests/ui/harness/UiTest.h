#pragma once

#include "qtsupport/ModelFixture.h"
#include "ui/harness/FakeFileDialogs.h"

#include "app/ui/kit/motion/AnimationClock.h"
#include "app/ui/kit/services/UiServices.h"

#include <QImage>
#include <QPalette>
#include <QString>
#include <gtest/gtest.h>

#include <memory>

class QWidget;

namespace vexo::uitest {

// The program's own start (setUpApplication: identity, font, house style),
// the light palette and the tests' English locale, as every test starts.
void prepareApplication();

// The program's own light and dark palettes, and two desktops' dark ones as
// the program themes them when it starts under them.
enum class Appearance { light, dark, breezeDark, gnomeDark };

QString appearanceName(Appearance appearance);

// Gives the application the appearance's palette until it goes out of
// scope, then the light one again.
class ScopedAppearance {
public:
    explicit ScopedAppearance(Appearance appearance);
    ~ScopedAppearance();
    ScopedAppearance(const ScopedAppearance&) = delete;
    ScopedAppearance& operator=(const ScopedAppearance&) = delete;
};

// Where screenshots go: $VEXO_SCREENSHOT_DIR, else <build>/screenshots.
QString screenshotDirectory();

// Shows the widget's window (at its size hint when it has no size yet), waits
// until it is exposed and laid out, grabs the widget and saves
// <screenshot directory>/<name>.png. Returns the grabbed image for sampling
// pixels. Name screenshots after their screen first: "gallery-cards-dark".
QImage saveScreenshot(QWidget& widget, const QString& name);
// Both appearances: <name>-light.png and <name>-dark.png.
void saveScreenshots(QWidget& widget, const QString& name);
// Under the desktops' dark palettes: <name>-breeze-dark.png and
// <name>-gnome-dark.png.
void saveDesktopScreenshots(QWidget& widget, const QString& name);

// 2026-12-16 09:41:00 UTC in seconds since 2001-01-01 UTC.
inline constexpr double frozenAnimationTime = 819'106'860;

// The base of every screen test: the real model over a temporary home with
// fakes of its services (fixture: plant defaults, volumes, the clock), the
// services a screen is built with (a fake file panel, a frozen animation
// clock, motion reduced), and the light palette again after each test.
class UiTest : public ::testing::Test {
protected:
    void TearDown() override;

    AppModel& model() { return fixture.model(); }
    ui::UiServices services() const { return { fileDialogs, clock, true }; }
    // Lets every running animation ticker draw one frame at the frozen
    // clock's time.
    static void tick();

    test::ModelFixture fixture;
    std::shared_ptr<FakeFileDialogs> fileDialogs = std::make_shared<FakeFileDialogs>();
    std::shared_ptr<ui::FrozenAnimationClock> clock = std::make_shared<ui::FrozenAnimationClock>(frozenAnimationTime);
};

} // namespace vexo::uitest
