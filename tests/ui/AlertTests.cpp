#include "ui/harness/AccessibleTree.h"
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

// A screen reader reads a dialog's name, then its loose labels (or, with
// none, its description), then its description unless that stood in for
// the labels: the message lives in its label alone, so it is read once and a
// person walking the alert still finds it there. Both kinds of alert.
TEST_F(AlertTest, TheMessageIsReadOnceFromItsLabel)
{
    QWidget window;
    window.show();
    const auto asSpoken = [](QString text) { return text.replace(QChar(0x00A0), QLatin1Char(' ')); };
    QPointer<Alert> question = askConfirmation(&window,
        { QStringLiteral("Empty the Trash?"), longMessage, QStringLiteral("Empty Trash"), QStringLiteral("Cancel"),
            true, QStringLiteral("test.question") },
        [] {});
    QPointer<Alert> note
        = showNote(&window, QStringLiteral("Full Disk Access"), longMessage, QStringLiteral("test.note"));
    for (Alert* alert : { question.data(), note.data() }) {
        ASSERT_NE(alert, nullptr);
        SCOPED_TRACE(alert->objectName().toStdString());
        const std::vector<AccessibleNode> nodes = accessibleTree(*alert);
        ASSERT_FALSE(nodes.empty());
        EXPECT_EQ(nodes.front().role, QAccessible::Dialog);
        EXPECT_EQ(nodes.front().name, alert->title());
        std::vector<AccessibleNode> saying;
        for (const AccessibleNode& node : nodes) {
            for (const QString& text : { node.name, node.description }) {
                if (asSpoken(text).contains(longMessage))
                    saying.push_back(node);
            }
        }
        ASSERT_EQ(saying.size(), 1U) << describeTree(nodes).toStdString();
        EXPECT_EQ(saying.front().role, QAccessible::StaticText);
        EXPECT_EQ(saying.front().depth, 1) << "a label of the alert's own";
    }
    question->reject();
    note->reject();
}

} // namespace
} // namespace vexo::uitest
