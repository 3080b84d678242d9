#include "ui/harness/FakeTranslation.h"
#include "ui/harness/Pixels.h"
#include "ui/harness/UiTest.h"

#include "app/model/Texts.h"
#include "app/ui/kit/symbols/SymbolView.h"
#include "app/ui/kit/widgets/DetailRow.h"
#include "app/ui/kit/widgets/ElidingLabel.h"
#include "app/ui/kit/widgets/TextLabel.h"
#include "app/ui/settings/AboutTab.h"
#include "app/ui/settings/CleanupTab.h"
#include "app/ui/settings/ProtectedPathRow.h"
#include "app/ui/settings/ProtectionTab.h"
#include "app/ui/settings/SettingsSection.h"
#include "app/ui/settings/SettingsView.h"
#include "qtsupport/EventLoop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include "app/ui/kit/widgets/Alert.h"
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <cerrno>
#include <fstream>

namespace vexo::uitest {
namespace {

using namespace ui;
using namespace ui::settings;

class SettingsViewTest : public UiTest {
protected:
    SettingsView& view()
    {
        if (!view_)
            view_ = std::make_unique<SettingsView>(model());
        return *view_;
    }

    // A second launch over the same settings store and home.
    SettingsView& restart()
    {
        view_.reset();
        fixture.restartModel();
        return view();
    }

    void showTab(int index)
    {
        view().tabs()->setCurrentIndex(index);
        view().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view()));
        test::processPostedEvents();
    }

    QString protectedPathsFile() const
    {
        return fixture.home() + QStringLiteral("/.local/share/VexoCleaner/protected-paths.txt");
    }

    static QStringList sectionTitles(const QWidget& tab)
    {
        QStringList titles;
        for (const SettingsSection* section : tab.findChildren<SettingsSection*>())
            titles.append(section->shownTitle());
        return titles;
    }

    static QStringList shownPaths(const ProtectionTab& tab)
    {
        QStringList paths;
        for (const ProtectedPathRow* row : tab.pathRows())
            paths.append(row->pathLabel()->text());
        return paths;
    }

    void TearDown() override
    {
        view_.reset();
        UiTest::TearDown();
    }

private:
    std::unique_ptr<SettingsView> view_;
};

TEST_F(SettingsViewTest, ThreeTabsAtAFixedSizeOpeningOnCleanup)
{
    SettingsView& v = view();
    EXPECT_EQ(v.size(), QSize(580, 480));
    EXPECT_EQ(v.minimumSize(), QSize(580, 480));
    EXPECT_EQ(v.maximumSize(), QSize(580, 480));
    ASSERT_EQ(v.tabs()->count(), 3);
    EXPECT_EQ(v.tabs()->tabText(0), QStringLiteral("Cleanup"));
    EXPECT_EQ(v.tabs()->tabText(1), QStringLiteral("Protection"));
    EXPECT_EQ(v.tabs()->tabText(2), QStringLiteral("About"));
    EXPECT_FALSE(v.tabs()->tabIcon(0).isNull());
    EXPECT_EQ(v.tabs()->currentIndex(), 0);

    EXPECT_EQ(sectionTitles(*v.cleanupTab()),
        (QStringList { QStringLiteral("Safety"), QStringLiteral("System locations"), QStringLiteral("Output"),
            QStringLiteral("History") }));
    EXPECT_EQ(sectionTitles(*v.protectionTab()),
        (QStringList { QStringLiteral("Never clean these paths"), QStringLiteral("Read access") }));
    EXPECT_EQ(sectionTitles(*v.aboutTab()),
        (QStringList { QStringLiteral("Vexo Cleaner"), QStringLiteral("Where the work happens") }));
}

TEST_F(SettingsViewTest, EachToggleStoresItsSettingAndKeepsItAcrossANewModel)
{
    struct Case {
        const char* objectName;
        const char* key;
        const char* text;
        bool (AppModel::*getter)() const;
    };
    const Case cases[] = {
        { "settings.requireBiometrics", "requireBiometrics", "Ask for your password before removing anything",
            &AppModel::requireBiometrics },
        { "settings.includeSystemLocations", "includeSystemLocations", "Also clean shared system locations",
            &AppModel::includeSystemLocations },
        { "settings.openConsoleOnRun", "openConsoleOnRun", "Open the activity panel when a run starts",
            &AppModel::openConsoleOnRun },
        { "settings.verboseClean", "verboseClean", "Show every decision in the activity panel",
            &AppModel::verboseClean },
    };
    // The confirmation switch takes a confirmation to exist.
    fixture.identity->capability = { true, BiometryKind::none };
    model().refreshAccess();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto* toggle = view().findChild<QCheckBox*>(QString::fromLatin1(c.objectName));
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->text(), QString::fromUtf8(c.text));
        EXPECT_FALSE(toggle->isChecked());
        toggle->click();
        EXPECT_TRUE((model().*c.getter)());
        EXPECT_EQ(fixture.defaults->value(QString::fromLatin1(c.key)), QVariant(true));

        SettingsView& again = restart();
        model().refreshAccess();
        auto* restored = again.findChild<QCheckBox*>(QString::fromLatin1(c.objectName));
        ASSERT_NE(restored, nullptr);
        EXPECT_TRUE(restored->isChecked());
        restored->click();
        EXPECT_FALSE((model().*c.getter)());
        EXPECT_EQ(fixture.defaults->value(QString::fromLatin1(c.key)), QVariant(false));
    }
}

TEST_F(SettingsViewTest, TogglesFollowTheModelWhenASettingChangesElsewhere)
{
    auto* toggle = view().findChild<QCheckBox*>(QStringLiteral("settings.verboseClean"));
    ASSERT_NE(toggle, nullptr);
    model().setVerboseClean(true);
    EXPECT_TRUE(toggle->isChecked());
    model().setVerboseClean(false);
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(SettingsViewTest, TheConfirmationTextComesFromTheGate)
{
    CleanupTab& tab = *view().cleanupTab();
    EXPECT_EQ(tab.confirmationToggle()->text(), QStringLiteral("Ask for your password before removing anything"));
    EXPECT_EQ(tab.confirmationExplanationLabel()->text(),
        translated("This Mac has no Touch ID or passcode available, so macOS asks for the administrator password "
                   "instead."));

    fixture.identity->capability = { true, BiometryKind::touchID };
    model().refreshAccess();
    EXPECT_EQ(tab.confirmationToggle()->text(), QStringLiteral("Ask for your password before removing anything"));
    EXPECT_EQ(tab.confirmationExplanationLabel()->text(),
        translated("Removal always asks for confirmation first. The administrator password prompt from macOS "
                   "still appears when the cleaner needs privileges."));

    // A passcode (or polkit, for an installed program) without biometrics
    // still confirms, so removal does ask first.
    fixture.identity->capability = { true, BiometryKind::none };
    model().refreshAccess();
    EXPECT_EQ(
        tab.confirmationToggle()->text(), QStringLiteral("Ask for your password before removing anything"));
    EXPECT_EQ(tab.confirmationExplanationLabel()->text(),
        translated("Removal always asks for confirmation first. The administrator password prompt from macOS "
                   "still appears when the cleaner needs privileges."));
}

TEST_F(SettingsViewTest, WithoutAConfirmationTheSwitchIsOffAndCannotBeTurnedOn)
{
    CleanupTab& tab = *view().cleanupTab();
    QCheckBox* toggle = tab.confirmationToggle();
    model().setRequireBiometrics(true);
    // No confirmation on this system: off, and disabled, the stored choice kept.
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(model().requireBiometrics());

    fixture.identity->capability = { true, BiometryKind::none };
    model().refreshAccess();
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isChecked());

    fixture.identity->capability = { false, BiometryKind::none };
    model().refreshAccess();
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(model().requireBiometrics());
}

TEST_F(SettingsViewTest, TheHistoryPickerStoresTheLimitAndMarksOnlyItsOwnValues)
{
    QComboBox* picker = view().cleanupTab()->historyLimitPicker();
    QStringList entries;
    for (int index = 0; index < picker->count(); ++index)
        entries.append(picker->itemText(index));
    EXPECT_EQ(entries,
        (QStringList { QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("100"),
            QStringLiteral("200") }));
    EXPECT_EQ(picker->width(), 100);
    EXPECT_EQ(picker->currentText(), QStringLiteral("50"));

    picker->setCurrentIndex(3);
    emit picker->activated(3);
    EXPECT_EQ(model().historyLimit(), 100);
    EXPECT_EQ(fixture.defaults->value(QStringLiteral("historyLimit")), QVariant(100));

    model().setHistoryLimit(30);
    EXPECT_EQ(picker->currentIndex(), -1) << "a limit set elsewhere marks no entry";
    model().setHistoryLimit(25);
    EXPECT_EQ(picker->currentText(), QStringLiteral("25"));
    EXPECT_EQ(restart().cleanupTab()->historyLimitPicker()->currentText(), QStringLiteral("25"));
}

TEST_F(SettingsViewTest, SpacesAloneKeepAddDisabledAndReturnDoesNothing)
{
    ProtectionTab& tab = *view().protectionTab();
    EXPECT_FALSE(tab.addButton()->isEnabled());
    QTest::keyClicks(tab.entryField(), QStringLiteral("   "));
    EXPECT_FALSE(tab.addButton()->isEnabled());
    QTest::keyClick(tab.entryField(), Qt::Key_Return);
    EXPECT_EQ(tab.entryField()->text(), QStringLiteral("   "));
    EXPECT_FALSE(tab.noticeLabel()->isVisibleTo(&tab));
    tab.entryField()->setText(QString::fromUtf8("\t\u00a0\u3000"));
    EXPECT_FALSE(tab.addButton()->isEnabled());
    tab.entryField()->setText(QStringLiteral(" x "));
    EXPECT_TRUE(tab.addButton()->isEnabled());
}

TEST_F(SettingsViewTest, ARelativePathIsRefusedAndTheFieldEmptied)
{
    ProtectionTab& tab = *view().protectionTab();
    QTest::keyClicks(tab.entryField(), QStringLiteral("tmp/x"));
    tab.addButton()->click();
    EXPECT_EQ(tab.entryField()->text(), QString());
    EXPECT_FALSE(tab.addButton()->isEnabled());
    EXPECT_TRUE(tab.noticeLabel()->isVisibleTo(&tab));
    EXPECT_EQ(tab.noticeLabel()->text(), QStringLiteral("Enter an absolute path, for example ~/.cache/Example."));
    EXPECT_TRUE(tab.pathRows().isEmpty());
    EXPECT_TRUE(tab.emptyLabel()->isVisibleTo(&tab));
    EXPECT_EQ(tab.emptyLabel()->text(),
        QStringLiteral(
            "No custom entries yet. The built-in safety rules still protect system paths and application data."));

    QTest::keyClicks(tab.entryField(), QStringLiteral("/no/such/place"));
    QTest::keyClick(tab.entryField(), Qt::Key_Return);
    EXPECT_EQ(tab.entryField()->text(), QString());
    EXPECT_EQ(
        tab.noticeLabel()->text(), QStringLiteral("That path does not exist, so protecting it would change nothing."));
}

TEST_F(SettingsViewTest, AnExistingPathIsAddedAndRemovedWithBothNotices)
{
    fixture.tempDir().makeDir("home/Library/Caches/Keep");
    ProtectionTab& tab = *view().protectionTab();
    // Spaces around the entry are not part of it.
    QTest::keyClicks(tab.entryField(), QStringLiteral(" ~/Library/Caches/Keep "));
    QTest::keyClick(tab.entryField(), Qt::Key_Return);
    EXPECT_EQ(tab.entryField()->text(), QString());
    EXPECT_EQ(tab.noticeLabel()->text(),
        QStringLiteral("~/Library/Caches/Keep is protected. The next scan leaves it alone."));
    const QString path = fixture.home() + QStringLiteral("/Library/Caches/Keep");
    EXPECT_EQ(shownPaths(tab), QStringList { path });
    EXPECT_FALSE(tab.emptyLabel()->isVisibleTo(&tab));
    EXPECT_EQ(tab.pathRows().front()->removeButton()->toolTip(), QStringLiteral("Stop protecting this path"));

    tab.pathRows().front()->removeButton()->click();
    test::processPostedEvents();
    EXPECT_EQ(tab.noticeLabel()->text(), path + QStringLiteral(" is no longer protected."));
    EXPECT_TRUE(tab.pathRows().isEmpty());
    EXPECT_TRUE(tab.emptyLabel()->isVisibleTo(&tab));
    EXPECT_TRUE(model().protectedPaths().isEmpty());
}

TEST_F(SettingsViewTest, TheListIsReadFromItsFileWhenTheTabShowsAndOnRefresh)
{
    const std::string caches = fixture.home().toStdString() + "/Library/Caches";
    fixture.tempDir().writeFile(
        "home/.local/share/VexoCleaner/protected-paths.txt", "# kept by hand\n" + caches + "/A\n");
    ProtectionTab& tab = *view().protectionTab();
    EXPECT_TRUE(tab.pathRows().isEmpty()) << "nothing is read before the tab shows";
    showTab(1);
    EXPECT_EQ(shownPaths(tab), QStringList { QString::fromStdString(caches + "/A") });

    std::ofstream(protectedPathsFile().toStdString(), std::ios::app) << caches << "/B\n";
    tab.refreshButton()->click();
    EXPECT_EQ(shownPaths(tab),
        (QStringList { QString::fromStdString(caches + "/A"), QString::fromStdString(caches + "/B") }));

    // Back to another tab and again: the file is read anew.
    std::ofstream(protectedPathsFile().toStdString(), std::ios::trunc) << "\n";
    showTab(0);
    EXPECT_EQ(shownPaths(tab).size(), 2);
    showTab(1);
    EXPECT_TRUE(tab.pathRows().isEmpty());
    EXPECT_TRUE(tab.emptyLabel()->isVisibleTo(&tab));
}

TEST_F(SettingsViewTest, ReadAccessShowsBothStatesAndOpenSettingsStaysAvailable)
{
    ProtectionTab& tab = *view().protectionTab();
    model().refreshAccess();
    ASSERT_TRUE(model().hasFullDiskAccess());
    EXPECT_EQ(tab.accessSymbol()->name(), QStringLiteral("checkmark.seal.fill"));
    EXPECT_EQ(tab.accessSymbol()->color(), ThemeColor::green);
    EXPECT_EQ(tab.accessLabel()->text(),
        translated("This app can read the folders macOS protects, so cleanups see everything."));
    EXPECT_TRUE(tab.openSettingsButton()->isVisibleTo(&tab));
    EXPECT_TRUE(tab.openSettingsButton()->isEnabled());

    fixture.probeOpener->plant(fixture.home().toStdString(), EACCES);
    model().refreshAccess();
    ASSERT_FALSE(model().hasFullDiskAccess());
    EXPECT_EQ(tab.accessSymbol()->name(), QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(tab.accessSymbol()->color(), ThemeColor::orange);
    EXPECT_EQ(tab.accessLabel()->text(),
        translated("Without Full Disk Access, some caches and logs are invisible to the cleaner."));
    EXPECT_TRUE(tab.openSettingsButton()->isVisibleTo(&tab));

    // No settings pane to open here: the button explains what access means,
    // over the settings window, and a second press raises the same note.
    view().show();
    tab.openSettingsButton()->click();
    auto* note = view().findChild<ui::Alert*>(QStringLiteral("fullDiskAccessExplanation"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->message(), model().security().accessExplanation());
    tab.openSettingsButton()->click();
    EXPECT_EQ(view().findChildren<ui::Alert*>().size(), 1);
    EXPECT_TRUE(fixture.fileActions->revealed().isEmpty());
    note->close();
}

TEST_F(SettingsViewTest, AboutShowsTheVersionsAndRevealsTheLogs)
{
    AboutTab& tab = *view().aboutTab();
    EXPECT_EQ(tab.appVersionRow()->shownLabel(), QStringLiteral("App version"));
    EXPECT_EQ(tab.appVersionRow()->shownValue(), AppModel::appVersion());
    EXPECT_EQ(tab.engineVersionRow()->shownLabel(), QStringLiteral("Engine"));
    EXPECT_EQ(tab.engineVersionRow()->shownValue(), model().engineVersion());
    EXPECT_FALSE(AppModel::appVersion().isEmpty());

    const QString folder = fixture.home() + QStringLiteral("/.local/state/VexoCleaner/logs");
    tab.showLogsButton()->click();
    ASSERT_TRUE(test::spinUntil([&] { return !fixture.fileActions->revealed().isEmpty(); }));
    EXPECT_EQ(fixture.fileActions->revealed(), QStringList { folder });
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(SettingsViewTest, TitlesAndNoticesAreLookedUp)
{
    FakeTranslation german({ { QStringLiteral("Safety"), QStringLiteral("Sicherheit") },
        { QStringLiteral("Enter an absolute path, for example ~/Library/Caches/Example."),
            QStringLiteral("Bitte einen absoluten Pfad eingeben.") } });
    SettingsView& v = view();
    EXPECT_EQ(sectionTitles(*v.cleanupTab()).front(), QStringLiteral("Sicherheit"));
    v.protectionTab()->entryField()->setText(QStringLiteral("tmp/x"));
    v.protectionTab()->addPattern();
    EXPECT_EQ(v.protectionTab()->noticeLabel()->text(), QStringLiteral("Bitte einen absoluten Pfad eingeben."));
}

// Nothing may stick out of the fixed window: every page's content fits its
// width, so no row is cut at the trailing edge.
void expectFitsWidth(const QScrollArea& page)
{
    const QWidget* content = page.widget();
    ASSERT_NE(content, nullptr);
    EXPECT_LE(content->minimumSizeHint().width(), page.viewport()->width()) << page.objectName().toStdString();
    for (const QWidget* child : content->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(content))
            continue;
        const QRect inContent(child->mapTo(content, QPoint(0, 0)), child->size());
        EXPECT_LE(inContent.right(), page.viewport()->width())
            << page.objectName().toStdString() << ": " << child->metaObject()->className() << " "
            << child->objectName().toStdString();
    }
}

TEST_F(SettingsViewTest, Screenshots)
{
    fixture.tempDir().makeDir("home/.cache/com.example.Keep");
    fixture.tempDir().makeDir("home/Projects/a very long folder name that the row has to shorten in its middle/and "
                              "one more level below it/Build products");
    model().refreshAccess();
    model().setOpenConsoleOnRun(true);
    SettingsView& v = view();
    v.protectionTab()->entryField()->setText(QStringLiteral("~/.cache/com.example.Keep"));
    v.protectionTab()->addPattern();
    v.protectionTab()->entryField()->setText(QStringLiteral(
        "~/Projects/a very long folder name that the row has to shorten in its middle/and one more level below it/"
        "Build products"));
    v.protectionTab()->addPattern();
    ASSERT_EQ(v.protectionTab()->pathRows().size(), 2);

    const char* names[] = { "settings-cleanup", "settings-protection", "settings-about" };
    for (int index = 0; index < 3; ++index) {
        v.tabs()->setCurrentIndex(index);
        saveScreenshots(v, QString::fromLatin1(names[index]));
        auto* page = qobject_cast<QScrollArea*>(v.tabs()->widget(index));
        ASSERT_NE(page, nullptr);
        expectFitsWidth(*page);
    }
    // The end of the one tab taller than the window.
    v.tabs()->setCurrentIndex(0);
    QScrollBar* scrollBar = v.cleanupTab()->verticalScrollBar();
    scrollBar->setValue(scrollBar->maximum());
    saveScreenshots(v, QStringLiteral("settings-cleanup-end"));
    scrollBar->setValue(0);

    // A section is drawn in the control background colour.
    v.tabs()->setCurrentIndex(0);
    const QImage image = saveScreenshot(v, QStringLiteral("settings-cleanup-light"));
    const SettingsSection* safety = v.cleanupTab()->findChildren<SettingsSection*>().front();
    const QPoint inside = safety->mapTo(&v, QPoint(safety->width() - 6, safety->height() / 2));
    EXPECT_TRUE(isNear(image.pixelColor(inside), themeColor(ThemeColor::controlBackground, v.palette())));
    // The entry field's frame shows on the dark section too.
    {
        ScopedAppearance dark(Appearance::dark);
        v.tabs()->setCurrentIndex(1);
        const QImage darkImage = saveScreenshot(v, QStringLiteral("settings-protection-dark"));
        const QLineEdit* field = v.protectionTab()->entryField();
        // The outermost pixel is kept for the focus ring; the edge is the next.
        const QPoint edge = field->mapTo(&v, QPoint(1, field->height() / 2));
        const QColor section = themeColor(ThemeColor::controlBackground, v.palette());
        EXPECT_GT(darkImage.pixelColor(edge).lightness() - section.lightness(), 40);
    }
    // The long path is shortened, not cut, and copies whole.
    const ElidingLabel* longPath = v.protectionTab()->pathRows().back()->pathLabel();
    EXPECT_TRUE(longPath->isElided());
    EXPECT_TRUE(longPath->displayedLines().front().contains(QStringLiteral("…")));
    EXPECT_TRUE(longPath->text().endsWith(QStringLiteral("/Build products")));
}

} // namespace
} // namespace vexo::uitest
