#include "RemovalMachine.h"
#include "qtsupport/EventLoop.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <filesystem>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::RemovalMachine;

// Confirmation is wanted and the device can give it.
void requireConfirmation(RemovalMachine& machine)
{
    machine.fixture.identity->capability = { true, BiometryKind::touchID };
    machine.model().refreshAccess();
    machine.model().setRequireBiometrics(true);
}

RemovalClearance clearanceOf(const QFuture<RemovalClearance>& future)
{
    EXPECT_TRUE(test::finishes(future));
    return future.isFinished() && future.resultCount() == 1 ? future.result() : RemovalClearance {};
}

TEST(ModelRemovalClearance, ARunGoingRefusesWithTheRunsTextAndAsksNothing)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    requireConfirmation(machine);
    const InstalledApp foo = machine.loadApp("Foo");
    const auto run = model.beginRun(QStringLiteral("Preview"), { QStringLiteral("preview") });
    ASSERT_TRUE(run);

    const RemovalClearance clearance = clearanceOf(model.prepareRemoval(foo));
    const QString refusal = QStringLiteral("An operation is already running; wait for it to finish.");
    EXPECT_EQ(clearance, (RemovalClearance { refusal, 0 }));
    EXPECT_EQ(model.log().back().kind, LogLine::Kind::warning);
    EXPECT_EQ(model.log().back().text, refusal);
    EXPECT_TRUE(machine.fixture.identity->reasons.isEmpty());
    // Nothing of the removal choice changed.
    EXPECT_EQ(model.uninstallApp(), std::nullopt);
    model.completeRun(*run, 0);
}

TEST(ModelRemovalClearance, AnUnreadableProtectedPathsFileRefusesWithItsText)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    const InstalledApp foo = machine.loadApp("Foo");
    const std::string file = machine.home() + "/.local/share/VexoCleaner/protected-paths.txt";
    fs::remove(file);
    fs::create_directory(file);
    const QString refusal = model.currentGuard().refusal;
    ASSERT_FALSE(refusal.isEmpty());

    EXPECT_EQ(clearanceOf(model.prepareRemoval(foo)), (RemovalClearance { refusal, 0 }));
    EXPECT_EQ(model.log().back().text, refusal);
}

TEST(ModelRemovalClearance, ARefusedConfirmationComesBackAsItsNote)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    requireConfirmation(machine);
    machine.fixture.identity->reply = IdentityReply { false, std::nullopt };
    const InstalledApp foo = machine.loadApp("Foo");

    const QString note = QStringLiteral("Not authorized — nothing was changed.");
    EXPECT_EQ(clearanceOf(model.prepareRemoval(foo)), (RemovalClearance { note, 0 }));
    EXPECT_EQ(machine.fixture.identity->reasons, QStringList { QStringLiteral("Authorize remove Foo") });
    EXPECT_EQ(model.log().back().text, note);
}

TEST(ModelRemovalClearance, AGivenConfirmationServesTheNextRemovalOfThatApplicationOnce)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    requireConfirmation(machine);
    auto& identity = *machine.fixture.identity;
    const InstalledApp foo = machine.loadApp("Foo");

    const RemovalClearance clearance = clearanceOf(model.prepareRemoval(foo));
    ASSERT_EQ(clearance.refusal, std::nullopt);
    ASSERT_NE(clearance.permit, 0U);
    EXPECT_EQ(identity.reasons.size(), 1);

    ASSERT_TRUE(test::finishes(model.inspectForRemoval(foo)));
    ASSERT_TRUE(test::finishes(model.performUninstall(clearance.permit)));
    // Not asked a second time, and removed.
    EXPECT_EQ(identity.reasons.size(), 1);
    EXPECT_FALSE(fs::exists(machine.fooBundle()));
    ASSERT_TRUE(model.uninstallReport());

    // Spent: the same permit asks again (and a refusal then stops it).
    identity.reply = IdentityReply { false, std::nullopt };
    const InstalledApp bar = machine.loadApp("Bar");
    ASSERT_TRUE(test::finishes(model.inspectForRemoval(bar)));
    ASSERT_TRUE(test::finishes(model.performUninstall(clearance.permit)));
    EXPECT_EQ(identity.reasons.size(), 2);
    EXPECT_EQ(model.uninstallReport(), std::nullopt);
}

TEST(ModelRemovalClearance, APermitServesOnlyItsApplicationAndOnlyWhileItIsTheNewest)
{
    RemovalMachine machine;
    AppModel& model = machine.model();
    requireConfirmation(machine);
    auto& identity = *machine.fixture.identity;
    const InstalledApp foo = machine.loadApp("Foo");
    const InstalledApp bar = machine.loadApp("Bar");

    // Given for Foo, used for Bar: asked again.
    const quint64 forFoo = clearanceOf(model.prepareRemoval(foo)).permit;
    ASSERT_TRUE(test::finishes(model.inspectForRemoval(bar)));
    identity.reply = IdentityReply { false, std::nullopt };
    ASSERT_TRUE(test::finishes(model.performUninstall(forFoo)));
    EXPECT_EQ(identity.reasons.size(), 2);
    EXPECT_TRUE(fs::exists(machine.home() + "/Applications/Bar.app"));

    // A newer preparation voids the older permit.
    identity.reply = IdentityReply { true, std::nullopt };
    const quint64 older = clearanceOf(model.prepareRemoval(foo)).permit;
    const quint64 newer = clearanceOf(model.prepareRemoval(foo)).permit;
    ASSERT_NE(older, newer);
    ASSERT_TRUE(test::finishes(model.inspectForRemoval(foo)));
    identity.reply = IdentityReply { false, std::nullopt };
    ASSERT_TRUE(test::finishes(model.performUninstall(older)));
    EXPECT_EQ(identity.reasons.size(), 5);
    EXPECT_TRUE(fs::exists(machine.fooBundle()));
}

} // namespace
} // namespace vexo
