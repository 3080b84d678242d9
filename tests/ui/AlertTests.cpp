#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include "app/ui/kit/style/Contrast.h"
#include "app/ui/kit/style/Theme.h"
#include "app/ui/kit/widgets/Alert.h"
#include "app/ui/kit/widgets/Confirmation.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace vexo::uitest {
namespace {

using namespace ui;

using AlertTest = UiTest;

const QString longMessage = QStringLiteral(
    "Permanently delete everything in the Trash (734 MB)? You cannot undo this. Every item goes for good, including "
    "the ones you moved there a long time ago.");

TEST_F(AlertTest, ReturnPressesCancelOnlyWhenTheQuestionIsDestructive)
{
    QWidget window;
    window.show();
    for (bool isDestructive : { true, false }) {
        SCOPED_TRACE(isDestructive ? "destructive" : "plain");
        int confirmed = 0;
        int cancelled = 0;
        QPointer<Alert> alert = askConfirmation(&window,
            { QStringLiteral("Clean up now?"), QStringLiteral("Removes 3 items."), QStringLiteral("Clean Up"),
                QStringLiteral("Cancel"), isDestructive, QStringLiteral("test.alert") },
            [&] { ++confirmed; }, [&] { ++cancelled; });
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->symbolName(),
            isDestructive ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("info.circle.fill"));
        QTest::keyClick(alert.data(), Qt::Key_Return);
        EXPECT_EQ(confirmed, isDestructive ? 0 : 1);
        EXPECT_EQ(cancelled, isDestructive ? 1 : 0);
        EXPECT_TRUE(QTest::qWaitFor([&alert] { return alert.isNull(); }, 1000));
    }
}

// The destructive button is red, its title legible; the message wraps at a
// readable width; a note has one button.
TEST_F(AlertTest, TheAlertIsDrawnByTheKit)
{
    QWidget window;
    window.show();
    for (Appearance appearance : { Appearance::light, Appearance::dark }) {
        SCOPED_TRACE(appearanceName(appearance).toStdString());
        ScopedAppearance scoped(appearance);
        Alert alert({ QStringLiteral("Empty the Trash?"), longMessage, QStringLiteral("Empty Trash"),
                        QStringLiteral("Cancel"), true, QStringLiteral("test.trash") },
            &window);
        const QImage image = saveScreenshot(alert, QStringLiteral("gallery-alert-destructive-") + appearanceName(appearance));
        QPushButton* confirm = alert.confirmButton();
        const QColor fill = image.pixelColor(confirm->mapTo(&alert, QPoint(8, confirm->height() / 2)));
        EXPECT_GT(fill.redF(), fill.greenF() + 0.3) << fill.name().toStdString();
        EXPECT_GE(contrastRatio(Qt::white, fill), essentialTextContrast);
        EXPECT_LE(alert.width(), Alert::messageWidth + 120);
        EXPECT_GE(alert.height(), 120); // the message took several lines

        Alert note({ QStringLiteral("Full Disk Access"), longMessage, QStringLiteral("OK"), {}, false,
                       QStringLiteral("test.note") },
            &window);
        EXPECT_EQ(note.cancelButton(), nullptr);
        EXPECT_EQ(note.defaultButton(), note.confirmButton());
        saveScreenshot(note, QStringLiteral("gallery-alert-note-") + appearanceName(appearance));
    }
}

} // namespace
} // namespace vexo::uitest
