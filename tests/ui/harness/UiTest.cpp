/*
 * Puts the application under a known palette, turns widgets into PNG files and steps running
 * animations for the screen tests. The palette belongs to the whole application: ScopedAppearance
 * changes it, and both its destructor and UiTest::TearDown go back to light, so a changed palette
 * does not leak into the next test. The savers of several images loop over appearances, hold one
 * ScopedAppearance per round and leave showing, settling and grabbing to saveScreenshot.
 */
#include "ui/harness/UiTest.h"

#include "ui/harness/DesktopPalettes.h"

#include "app/shell/ApplicationSetUp.h"
#include "app/ui/kit/motion/Motion.h"
#include "app/ui/kit/style/Theme.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/QtTestSetup.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace vexo::uitest {

void prepareApplication()
{
    // As the program starts; then the light palette, whatever the machine's.
    setUpApplication();
    QApplication::setPalette(ui::lightPalette());
    test::prepareQtTests();
}

// The result becomes part of a file name: with breezeDark, "cards" is saved as
// "cards-breeze-dark.png".
QString appearanceName(Appearance appearance)
{
    switch (appearance) {
    case Appearance::light:
        return QStringLiteral("light");
    case Appearance::dark:
        return QStringLiteral("dark");
    case Appearance::breezeDark:
        return QStringLiteral("breeze-dark");
    case Appearance::gnomeDark:
        return QStringLiteral("gnome-dark");
    }
    return {};
}

namespace {

QPalette appearancePalette(Appearance appearance)
{
    // Without a default, a compiler that warns about unhandled enumerators points here when
    // Appearance grows. The return below serves values outside the enum.
    switch (appearance) {
    case Appearance::light:
        return ui::lightPalette();
    case Appearance::dark:
        return ui::darkPalette();
    case Appearance::breezeDark:
        return ui::themedPalette(breezeDarkPalette());
    case Appearance::gnomeDark:
        return ui::themedPalette(gnomeDarkPalette());
    }
    return ui::lightPalette();
}

} // namespace

// The application delivers a new palette to the widgets through the event
// loop, so both directions wait for it.
ScopedAppearance::ScopedAppearance(Appearance appearance)
{
    QApplication::setPalette(appearancePalette(appearance));
    QCoreApplication::processEvents();
}

ScopedAppearance::~ScopedAppearance()
{
    // Goes back to light, not to the palette found at construction, so an inner scope does not
    // restore an outer one.
    QApplication::setPalette(ui::lightPalette());
    QCoreApplication::processEvents();
}

QString screenshotDirectory()
{
    const QString configured = qEnvironmentVariable("VEXO_SCREENSHOT_DIR");
    return configured.isEmpty() ? QStringLiteral(VEXO_DEFAULT_SCREENSHOT_DIR) : configured;
}

QImage saveScreenshot(QWidget& widget, const QString& name)
{
    QWidget* window = widget.window();
    // Qt sets WA_Resized on an explicit resize, so a size the test chose is kept. The resize below
    // sets it too, so the dark image comes out at the size of the light one.
    if (!window->testAttribute(Qt::WA_Resized)) {
        // adjustSize() would measure wrapped texts at the unwrapped width,
        // not at the width the window is held to.
        QSize size = window->sizeHint().expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
        if (window->hasHeightForWidth())
            size.setHeight(std::max(size.height(), window->heightForWidth(size.width())));
        window->resize(size);
    }
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << name.toStdString();
    // Let pending layouts and palette changes settle before grabbing.
    QCoreApplication::processEvents();
    // Delivers layout requests posted during the pass above; the pass below handles what the new
    // layout posts in turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();

    const QImage image = widget.grab().toImage();
    const QDir directory(screenshotDirectory());
    // Creates the directory itself with any missing parents, which saving an image does not do.
    directory.mkpath(QStringLiteral("."));
    const QString path = directory.filePath(name + QStringLiteral(".png"));
    // EXPECT, since a fatal assertion cannot be used in a function that returns a value. The image
    // is returned even when saving failed.
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return image;
}

void saveScreenshots(QWidget& widget, const QString& name)
{
    for (Appearance appearance : { Appearance::light, Appearance::dark }) {
        // Lives for one round, so light is back before the next appearance is set and after the
        // last.
        ScopedAppearance scoped(appearance);
        saveScreenshot(widget, name + QLatin1Char('-') + appearanceName(appearance));
    }
}

void saveDesktopScreenshots(QWidget& widget, const QString& name)
{
    for (Appearance appearance : { Appearance::breezeDark, Appearance::gnomeDark }) {
        ScopedAppearance scoped(appearance);
        saveScreenshot(widget, name + QLatin1Char('-') + appearanceName(appearance));
    }
}

void UiTest::TearDown() { QApplication::setPalette(ui::lightPalette()); }

void UiTest::tick()
{
    // Waits for each running ticker's next tick, however late a busy machine
    // delivers it; what the frame shows comes from the clock the test set.
    std::vector<std::pair<QPointer<ui::MotionTicker>, std::unique_ptr<QSignalSpy>>> tickers;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (ui::MotionTicker* ticker : window->findChildren<ui::MotionTicker*>()) {
            if (ticker->isTicking())
                tickers.emplace_back(ticker, std::make_unique<QSignalSpy>(ticker, &ui::MotionTicker::ticked));
        }
    }
    EXPECT_TRUE(test::spinUntil(
        [&tickers] {
            // An entry is done once its ticker has ticked, stopped or been deleted; without the
            // last two the wait would run into its timeout. With no running ticker the list is
            // empty and the condition holds at once.
            return std::all_of(tickers.begin(), tickers.end(), [](const auto& entry) {
                const auto& [ticker, spy] = entry;
                return ticker.isNull() || !ticker->isTicking() || !spy->isEmpty();
            });
        },
        test::defaultWait, "every running ticker's tick"));
    test::processPostedEvents();
}

} // namespace vexo::uitest
