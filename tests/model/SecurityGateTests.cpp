/*
 * Checks how a gate decides on full disk access by opening a list of locations in order, how the
 * identity confirmer's reply turns into an outcome, and how the application model makes a yes or
 * no and a log line out of it. The gate tests arrange files, planted errors or a scripted
 * capability first, then call refresh, and then read the state or authorize, because the probe and
 * the policy check happen during a refresh. The model tests drive the same flow through
 * refreshAccess and authorizeDestructive. The doubles are shared with the gate or the model, so a
 * test can change them midway and read back what was asked of them.
 */
#include "app/model/ModelRules.h"
#include "app/model/SecurityGate.h"

#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"
#include "doubles/ManualClock.h"
#include "doubles/RecordingProbeOpener.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::ModelFixture;
using Kind = AuthorizationOutcome::Kind;

// Expected for the cancel codes and for a request to use the fallback; a user who turns the prompt
// down gets this text and no failure message.
const QString cancelledText = QStringLiteral("Cancelled — nothing was changed.");
// Expected for a plain refusal without an error and for a biometry lockout.
const QString notAuthorizedText = QStringLiteral("Not authorized — nothing was changed.");

// A gate over a fixture home, with the real opener behind a recording one.
struct GateFixture {
    // The members are initialized in the order they are declared: home is made inside dir, and
    // gate takes home and the three doubles. Moving gate further up would hand it members that are
    // not built yet.
    test::TempDir dir;
    std::string home = dir.makeDir("home").string();
    // Held by shared pointer so that the test plants errors in, and reads the record of, the same
    // object the gate uses.
    std::shared_ptr<RecordingProbeOpener> opener = std::make_shared<RecordingProbeOpener>();
    std::shared_ptr<ScriptedIdentityConfirmer> identity = std::make_shared<ScriptedIdentityConfirmer>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(ModelFixture::startTime());
    SecurityGate gate { QString::fromStdString(home), opener, identity, clock };

    // The result has to equal the recorded path character for character, since the tests compare
    // plain strings.
    std::string at(const char* relative) const { return home + "/" + relative; }
};

TEST(SecurityGateProbe, AMissingLocationIsPassedOverAndARefusedOneMeansNoAccessAtOnce)
{
    GateFixture fixture;
    // The first location is missing; the second exists but cannot be opened
    // (a link to itself: ELOOP, which root cannot read past either).
    fs::create_directories(fixture.at("Library"));
    // Target and link are the same path, so resolving it goes round until the system gives up.
    fs::create_symlink(fixture.at("Library/Safari"), fixture.at("Library/Safari"));
    // This folder could be opened, so a probe that went on past the refusal would answer yes and
    // the test would notice.
    fs::create_directories(fixture.at("Library/Caches/com.apple.Safari"));

    fixture.gate.refresh();
    EXPECT_FALSE(fixture.gate.hasFullDiskAccess());
    // Failed opens are recorded too. The database is absent and is passed over; the looping link
    // is an error other than absence, so the probe ends there with no access.
    const std::vector<std::string> opened = {
        fixture.at("Library/Application Support/com.apple.TCC/TCC.db"),
        fixture.at("Library/Safari"),
    };
    EXPECT_EQ(fixture.opener->opened(), opened) << "the third location must never be opened";
}

TEST(SecurityGateProbe, TheFirstLocationThatExistsDecides)
{
    // One arrangement of the home, the answer it must give and how many locations are tried before
    // the probe has that answer.
    struct Case {
        const char* name;
        // Runs after the fixture is built and before the refresh, so it may change the disk or
        // plant an error number for a path.
        std::function<void(GateFixture&)> prepare;
        bool hasAccess;
        // Tells which location decided. The home comes fifth and last, so 5 means that the four
        // places under Library were all passed over.
        std::size_t opened;
    };
    // With only Library/Mail present, three opens find nothing and the fourth succeeds, which
    // gives access after 4. A file named Library makes those four fail with ENOTDIR, which counts
    // as absent like ENOENT; treated as a refusal it would stop at 1 with no access. If the home
    // is missing as well, nothing was readable and the answer is no.
    const Case cases[] = {
        { "all missing but the home", [](GateFixture&) {}, true, 5 },
        { "a readable protected folder", [](GateFixture& f) { fs::create_directories(f.at("Library/Mail")); }, true,
            4 },
        { "a readable protected file",
            [](GateFixture& f) { f.dir.writeFile("home/Library/Application Support/com.apple.TCC/TCC.db"); }, true, 1 },
        // Library is a file: every location below it fails with ENOTDIR.
        { "a file where folders should be", [](GateFixture& f) { f.dir.writeFile("home/Library"); }, true, 5 },
        { "the home refused", [](GateFixture& f) { f.opener->plant(f.home, EACCES); }, false, 5 },
        { "the home missing", [](GateFixture& f) { fs::remove(f.home); }, false, 5 },
        { "a refused file first",
            [](GateFixture& f) { f.opener->plant(f.at("Library/Application Support/com.apple.TCC/TCC.db"), EPERM); },
            false, 1 },
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps files, planted errors and recorded opens from carrying
        // over into the next count.
        GateFixture fixture;
        c.prepare(fixture);
        fixture.gate.refresh();
        EXPECT_EQ(fixture.gate.hasFullDiskAccess(), c.hasAccess) << c.name;
        EXPECT_EQ(fixture.opener->opened().size(), c.opened) << c.name;
    }
}

TEST(SecurityGateProbe, ARefreshRecordsItsTimeAndTheConfirmationPolicy)
{
    GateFixture fixture;
    // Attached before the refresh so that its signal is counted.
    QSignalSpy changed(&fixture.gate, &SecurityGate::changed);
    // The home is readable, yet the answer is no until the first refresh: building the gate does
    // not probe.
    EXPECT_FALSE(fixture.gate.hasFullDiskAccess());
    EXPECT_FALSE(fixture.gate.lastChecked().isValid());

    // Set before the refresh, which is when the gate takes over the capability.
    fixture.identity->capability = { true, BiometryKind::touchID };
    fixture.gate.refresh();
    EXPECT_TRUE(fixture.gate.hasFullDiskAccess());
    EXPECT_TRUE(fixture.gate.canUseBiometrics());
    EXPECT_EQ(fixture.gate.biometryKind(), BiometryKind::touchID);
    // The manual clock has not been moved, so the recorded time can be compared exactly.
    EXPECT_EQ(fixture.gate.lastChecked(), ModelFixture::startTime());
    // Reading the biometry values above did not ask the policy again; they come from what the
    // refresh kept.
    EXPECT_EQ(fixture.identity->policyChecks, 1);
    // Access, biometrics and time all changed, but one refresh sends one signal.
    EXPECT_EQ(changed.count(), 1);
}

TEST(SecurityGateAuthorization, RepliesMapToOutcomes)
{
    // Builds an unsuccessful reply with a fixed description. Only the failed outcomes are expected
    // to carry that description into their message.
    const auto error = [](std::optional<int> code) {
        return IdentityReply { false, IdentityError { code, QStringLiteral("It broke.") } };
    };
    // Taken from the function for the table below; its wording is checked once, at the end of the
    // test.
    const QString unusable = AuthorizationOutcome::unusableConfirmationNote();
    struct Case {
        IdentityReply reply;
        Kind kind;
        std::optional<QString> message;
    };
    // A missing biometric enrolment, sensor or passcode lets the action go on with a note, since
    // nobody refused it. Every cancel code stops it quietly. The code -1004 and an error without a
    // code end as failed, with the description in the message, so an unexpected error does not let
    // the action through.
    const Case cases[] = {
        { { true, std::nullopt }, Kind::authorized, std::nullopt },
        { { false, std::nullopt }, Kind::notAuthorized, notAuthorizedText },
        // A lockout refuses: repeated failures must not get past the confirmation.
        { error(IdentityErrorCode::biometryLockout), Kind::notAuthorized, notAuthorizedText },
        { error(IdentityErrorCode::biometryNotEnrolled), Kind::proceedWithNote, unusable },
        { error(IdentityErrorCode::biometryNotAvailable), Kind::proceedWithNote, unusable },
        { error(IdentityErrorCode::passcodeNotSet), Kind::proceedWithNote, unusable },
        { error(IdentityErrorCode::appCancel), Kind::cancelled, cancelledText },
        { error(IdentityErrorCode::systemCancel), Kind::cancelled, cancelledText },
        { error(IdentityErrorCode::userFallback), Kind::cancelled, cancelledText },
        { error(IdentityErrorCode::userCancel), Kind::cancelled, cancelledText },
        { error(IdentityErrorCode::authenticationFailed), Kind::failed,
            QStringLiteral("Touch ID could not complete: It broke.") },
        { error(-1004), Kind::failed, QStringLiteral("Touch ID could not complete: It broke.") },
        { error(std::nullopt), Kind::failed, QStringLiteral("Touch ID could not complete: It broke.") },
    };
    for (const Case& c : cases) {
        const auto outcome = AuthorizationOutcome::fromReply(c.reply);
        // Used only to label a failing case; 0 stands for a reply without an error or without a
        // code.
        const int code = c.reply.error && c.reply.error->code ? *c.reply.error->code : 0;
        EXPECT_EQ(outcome.kind, c.kind) << code;
        EXPECT_EQ(outcome.message(), c.message) << code;
        // Just two kinds let the action go on. A new kind that should do so has to be added here
        // as well.
        EXPECT_EQ(outcome.allowsProceeding(), c.kind == Kind::authorized || c.kind == Kind::proceedWithNote) << code;
    }
    EXPECT_EQ(unusable,
        QStringLiteral(
            "Touch ID is not usable right now. macOS will ask for confirmation with its own system prompt instead."));
}

TEST(SecurityGateAuthorization, PromptsOnlyWhenConfirmationIsAvailable)
{
    GateFixture fixture;
    // The confirmer keeps its initial capability here, which offers no confirmation.
    fixture.gate.refresh();
    auto outcome = fixture.gate.authorize(QStringLiteral("cleanup"));
    // Waited for first, so that the result is read from a finished future.
    ASSERT_TRUE(test::finishes(outcome));
    EXPECT_EQ(outcome.result(),
        AuthorizationOutcome::proceedWithNote(QStringLiteral(
            "This Mac has no Touch ID or passcode available, so macOS's own system prompt is the only confirmation.")));
    // No reason was recorded, so the note came without a prompt.
    EXPECT_TRUE(fixture.identity->reasons.isEmpty());

    // Whether to prompt depends on the flag and not on the kind: without biometrics a passcode can
    // still confirm.
    fixture.identity->capability = { true, BiometryKind::none };
    fixture.identity->reply = { false, IdentityError { IdentityErrorCode::userCancel, QStringLiteral("Cancelled") } };
    fixture.gate.refresh();
    outcome = fixture.gate.authorize(QStringLiteral("remove Notes"));
    ASSERT_TRUE(test::finishes(outcome));
    EXPECT_EQ(outcome.result().kind, Kind::cancelled);
    // A single entry shows that the first authorize did not prompt. The reason is "Authorize "
    // followed by the action's name as it was passed in.
    EXPECT_EQ(fixture.identity->reasons, QStringList { QStringLiteral("Authorize remove Notes") });
    EXPECT_EQ(fixture.identity->cancelTitles, QStringList { QStringLiteral("Cancel") });
}

TEST(SecurityGateAuthorization, ConfirmationMethodNamesTheWay)
{
    struct Case {
        IdentityCapability capability;
        const char* method;
        bool usable;
    };
    // A known kind is named even while it cannot be used, as in the last case. With no kind, the
    // flag chooses between passcode and password. Being usable takes both the flag and a kind, so
    // a passcode alone does not count as biometrics.
    const Case cases[] = {
        { { false, BiometryKind::none }, "your password", false },
        { { true, BiometryKind::none }, "your device passcode", false },
        { { true, BiometryKind::touchID }, "Touch ID", true },
        { { true, BiometryKind::faceID }, "Face ID", true },
        { { true, BiometryKind::opticID }, "Optic ID", true },
        { { false, BiometryKind::faceID }, "Face ID", false },
    };
    GateFixture before;
    // Before any refresh the answer is the same as for a device with no confirmation at all.
    EXPECT_EQ(before.gate.confirmationMethod(), QStringLiteral("your password"));
    for (const Case& c : cases) {
        GateFixture fixture;
        fixture.identity->capability = c.capability;
        fixture.gate.refresh();
        EXPECT_EQ(fixture.gate.confirmationMethod(), QString::fromUtf8(c.method));
        EXPECT_EQ(fixture.gate.isBiometricsUsable(), c.usable) << c.method;
    }
}

TEST(SecurityGateAuthorization, TheExplanationListsWhatTheProbeReads)
{
    GateFixture fixture;
    const QString text = fixture.gate.accessExplanation();
    // Only what it reads on this system: none of macOS's protected places.
    EXPECT_FALSE(text.contains(QStringLiteral("Library/Safari")));
    EXPECT_FALSE(text.contains(QStringLiteral("TCC.db")));
    // The line breaks on both sides make sure the home stands on a line of its own and is not just
    // the start of a longer path.
    EXPECT_TRUE(text.contains(QStringLiteral("\n") + QString::fromStdString(fixture.home) + QStringLiteral("\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("x-apple")));

    // A home that lies in a folder named Library is still what it reads.
    const QString inLibrary = QString::fromStdString(fixture.dir.makeDir("Library/me").string());
    // Leaving out the places under Library by searching for that word would also drop this home,
    // so the text has to tell the listed locations from the home's own path.
    const SecurityGate gate { inLibrary, fixture.opener, fixture.identity, fixture.clock };
    EXPECT_TRUE(gate.accessExplanation().contains(QStringLiteral("\n") + inLibrary + QStringLiteral("\n")));
    EXPECT_FALSE(gate.accessExplanation().contains(QStringLiteral("TCC.db")));
}

TEST(ModelAuthorization, WithTheSettingOffTheAnswerIsYesAndNothingIsLogged)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    ASSERT_TRUE(test::finishes(model.bootstrap()));
    // Biometrics are available, so only the setting, which is off by default, explains why no
    // prompt is shown.
    fixture.identity->capability = { true, BiometryKind::touchID };
    model.refreshAccess();

    const auto answer = model.authorizeDestructive(QStringLiteral("cleanup"));
    ASSERT_TRUE(test::finishes(answer));
    EXPECT_TRUE(answer.result());
    EXPECT_TRUE(model.log().empty());
    EXPECT_TRUE(fixture.identity->reasons.isEmpty());
}

TEST(ModelAuthorization, TheOutcomeDecidesAndItsMessageIsANotice)
{
    struct Case {
        const char* name;
        IdentityCapability capability;
        IdentityReply reply;
        bool answer;
        // Empty means that the log must stay empty.
        std::optional<QString> notice;
    };
    const IdentityReply lockout { false,
        IdentityError { IdentityErrorCode::biometryLockout, QStringLiteral("Locked") } };
    const IdentityReply cancel { false, IdentityError { IdentityErrorCode::userCancel, QStringLiteral("Cancelled") } };
    // The first case answers yes but still leaves a notice, because the action goes on without any
    // confirmation. A successful confirmation leaves none.
    const Case cases[] = {
        { "no confirmation on this device", {}, {}, true, AuthorizationOutcome::noConfirmationNote() },
        { "confirmed", { true, BiometryKind::touchID }, { true, std::nullopt }, true, std::nullopt },
        { "cancelled", { true, BiometryKind::touchID }, cancel, false, cancelledText },
        { "locked out", { true, BiometryKind::touchID }, lockout, false, notAuthorizedText },
    };
    for (const Case& c : cases) {
        ModelFixture fixture;
        AppModel& model = fixture.model();
        model.setRequireBiometrics(true);
        fixture.identity->capability = c.capability;
        fixture.identity->reply = c.reply;
        // Must follow the new capability; the model would otherwise decide on the one it read
        // earlier.
        model.refreshAccess();

        const auto answer = model.authorizeDestructive(QStringLiteral("cleanup"));
        ASSERT_TRUE(test::finishes(answer)) << c.name;
        EXPECT_EQ(answer.result(), c.answer) << c.name;
        if (c.notice) {
            // Asserted, because back() on an empty log is undefined.
            ASSERT_EQ(model.log().size(), 1U) << c.name;
            EXPECT_EQ(model.log().back().kind, LogLine::Kind::notice) << c.name;
            EXPECT_EQ(model.log().back().text, *c.notice) << c.name;
        } else {
            EXPECT_TRUE(model.log().empty()) << c.name;
        }
    }
}

TEST(ModelAuthorization, TheModelGoesOnWhileThePromptIsShowing)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    model.setRequireBiometrics(true);
    fixture.identity->capability = { true, BiometryKind::faceID };
    // Keeps the request open until answerHeld, as a prompt does while the user has not decided.
    fixture.identity->holdReplies = true;
    model.refreshAccess();

    const auto answer = model.authorizeDestructive(QStringLiteral("cleanup"));
    // Delivers whatever is queued, so the answer below is unfinished because of the prompt and not
    // because events are still waiting.
    test::processPostedEvents();
    EXPECT_FALSE(answer.isFinished());
    // The call returns while the prompt is open, so waiting for the user does not block the model.
    model.setConsoleVisible(true);

    fixture.identity->answerHeld({ true, std::nullopt });
    ASSERT_TRUE(test::finishes(answer));
    EXPECT_TRUE(answer.result());
    EXPECT_EQ(fixture.identity->reasons, QStringList { QStringLiteral("Authorize cleanup") });
}

TEST(ModelAccess, TheGateDecidesAccessAndTheNoticeFollowsActivation)
{
    ModelFixture fixture;
    AppModel& model = fixture.model();
    QSignalSpy security(&model, &AppModel::securityChanged);
    EXPECT_FALSE(model.hasFullDiskAccess());

    ASSERT_TRUE(test::finishes(model.bootstrap()));
    EXPECT_TRUE(model.hasFullDiskAccess()) << "a readable home counts as access";
    EXPECT_EQ(model.accessNotice(), std::nullopt);
    EXPECT_EQ(security.count(), 1);

    const std::string home = fixture.home().toStdString();
    // The home is the last location tried and the one that gave access above, so refusing it turns
    // the answer to no.
    fixture.probeOpener->plant(home, EACCES);
    // The expectations follow with no event processing between, so the model has to refresh within
    // the signal itself.
    emit fixture.activation->activated();
    EXPECT_FALSE(model.hasFullDiskAccess());
    // The property has to agree with the getter, as bindings read the property.
    EXPECT_EQ(model.property("hasFullDiskAccess").toBool(), false);
    EXPECT_EQ(model.accessNotice(), ModelRules::fullDiskAccessNotice());
    EXPECT_EQ(security.count(), 2);

    // Planting 0 lifts the refusal, and the next activation clears the notice.
    fixture.probeOpener->plant(home, 0);
    emit fixture.activation->activated();
    EXPECT_TRUE(model.hasFullDiskAccess());
    EXPECT_EQ(model.accessNotice(), std::nullopt);
}

} // namespace
} // namespace vexo
