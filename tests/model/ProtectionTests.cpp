#include "app/model/ProtectedPathsFile.h"
#include "qtsupport/EventLoop.h"
#include "qtsupport/ModelFixture.h"
#include "qtsupport/PoolBlocker.h"
#include "support/LockHolder.h"
#include "support/Processes.h"

#include "core/platform/AppPaths.h"
#include "core/platform/FileLock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using test::ModelFixture;

const char* const relativeNotice = "Enter an absolute path, for example ~/Library/Caches/Example.";
const char* const missingNotice = "That path does not exist, so protecting it would change nothing.";

class ModelProtection : public ::testing::Test {
protected:
    AppModel& model() { return fixture.model(); }
    std::string home() const { return fixture.home().toStdString(); }
    std::string file() const { return home() + "/.local/share/VexoCleaner/protected-paths.txt"; }

    std::string fileText() const
    {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFileText(const std::string& text) const
    {
        fs::create_directories(fs::path(file()).parent_path());
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
    }
    // The log's texts, oldest first.
    QStringList logTexts()
    {
        QStringList texts;
        for (const auto& line : model().log())
            texts.append(line.text);
        return texts;
    }
    std::vector<std::string> guardEntries()
    {
        const auto result = model().currentGuard();
        EXPECT_TRUE(result.hasGuard()) << result.refusal.toStdString();
        return result.guard ? result.guard->whitelist().paths : std::vector<std::string> {};
    }

    ModelFixture fixture;
};

TEST_F(ModelProtection, FileLivesInTheHomesSupportFolder)
{
    EXPECT_EQ(ProtectedPathsFile::location(fixture.model().supportFolder()).toStdString(), file());
}

TEST_F(ModelProtection, EveryGuardProtectsTheUserFoldersOfItsEnvironment)
{
    fs::create_directories(home() + "/Vidéos");
    AppEnvironment environment = fixture.environment();
    environment.userFolders = { home() + "/Vidéos" };
    AppModel withFolders(std::move(environment));
    const GuardResult given = withFolders.currentGuard();
    ASSERT_TRUE(given.guard);
    EXPECT_FALSE(given.guard->decide(home() + "/Vidéos", home()).isAllowed());
    const GuardResult without = model().currentGuard();
    ASSERT_TRUE(without.guard);
    EXPECT_TRUE(without.guard->decide(home() + "/Vidéos", home()).isAllowed());
}

TEST_F(ModelProtection, AddingTrimsExpandsAndSaysWhatItDidAsTyped)
{
    fs::create_directories(home() + "/Docs");
    QSignalSpy listChanged(&model(), &AppModel::protectedPathsChanged);

    model().addProtectedPath(QStringLiteral("  ~/Docs  "));
    EXPECT_EQ(model().protectionNotice(), QStringLiteral("~/Docs is protected. The next scan leaves it alone."));
    EXPECT_EQ(model().protectedPaths(), QStringList { fixture.home() + QStringLiteral("/Docs") });
    EXPECT_EQ(listChanged.count(), 1);
    EXPECT_EQ(logTexts(), QStringList { QStringLiteral("Protected: ~/Docs") });
    EXPECT_EQ(model().log().back().kind, LogLine::Kind::notice);
    EXPECT_EQ(fileText(), ProtectedPathList::fileHeader() + home() + "/Docs\n");
    EXPECT_EQ(guardEntries(), std::vector<std::string> { home() + "/Docs" });

    // Already listed in another spelling: the list stays, the notice and the
    // line come again.
    model().addProtectedPath(fixture.home() + QStringLiteral("/Docs/./"));
    EXPECT_EQ(model().protectedPaths(), QStringList { fixture.home() + QStringLiteral("/Docs") });
    EXPECT_EQ(model().protectionNotice(), fixture.home() + QStringLiteral("/Docs/./ is protected. The next scan leaves it alone."));
    EXPECT_EQ(logTexts().size(), 2);

    model().removeProtectedPath(fixture.home() + QStringLiteral("/Docs"));
    EXPECT_EQ(model().protectionNotice(), fixture.home() + QStringLiteral("/Docs is no longer protected."));
    EXPECT_TRUE(model().protectedPaths().isEmpty());
    EXPECT_EQ(fileText(), ProtectedPathList::fileHeader());
    EXPECT_TRUE(guardEntries().empty());
    // Removals are not logged.
    EXPECT_EQ(logTexts().size(), 2);
}

TEST_F(ModelProtection, EditsMadeAtTheSameTimeAreAllKept)
{
    // Several windows or processes adding at once: each edit reads, changes and
    // writes the file under its lock, so none writes over another's entry.
    constexpr int writerCount = 4;
    constexpr int perWriter = 10;
    const QString support = fixture.model().supportFolder();
    std::vector<std::thread> writers;
    std::atomic<int> saved { 0 };
    for (int writer = 0; writer < writerCount; ++writer) {
        writers.emplace_back([&, writer] {
            for (int i = 0; i < perWriter; ++i) {
                const std::string path = "/srv/writer-" + std::to_string(writer) + "/entry-" + std::to_string(i);
                const ProtectedPathsEdit edit = ProtectedPathsFile::edit(
                    support, fixture.home(), [&](const ProtectedPathList& list) { return list.adding(path, home()); },
                    test::contendedLockWait);
                if (edit.saved)
                    ++saved;
            }
        });
    }
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(saved.load(), writerCount * perWriter);
    const ProtectedPathsFile read = ProtectedPathsFile::load(support, fixture.home());
    ASSERT_TRUE(read.list);
    EXPECT_EQ(read.list->paths.size(), static_cast<std::size_t>(writerCount * perWriter));
}

TEST_F(ModelProtection, RefusedInputsChangeNothing)
{
    fs::create_symlink(home() + "/gone", home() + "/broken");
    const QString rootNotice = QStringLiteral(" is always left alone, so it needs no entry in the list.");
    // In this order: empty input sets no notice, so it comes first.
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        { QStringLiteral(" \t "), std::nullopt },
        { QStringLiteral("rel/x"), QString::fromUtf8(relativeNotice) },
        { QStringLiteral("~user/x"), QString::fromUtf8(relativeNotice) },
        { fixture.home() + QStringLiteral("/nothing"), QString::fromUtf8(missingNotice) },
        // A link to nothing counts as nothing.
        { QStringLiteral("~/broken"), QString::fromUtf8(missingNotice) },
        // The root exists and is absolute, but the guard always refuses it
        // and the list never holds it, so it is not claimed as protected.
        { QStringLiteral("/"), QStringLiteral("/") + rootNotice },
        { QStringLiteral(" //. "), QStringLiteral("//.") + rootNotice },
    };
    for (const auto& [typed, notice] : cases) {
        model().addProtectedPath(typed);
        EXPECT_EQ(model().protectionNotice(), notice) << typed.toStdString();
    }
    EXPECT_TRUE(model().protectedPaths().isEmpty());
    EXPECT_TRUE(model().log().empty());
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(ModelProtection, RemovingAnUnlistedPathRewritesTheListUnchanged)
{
    fs::create_directories(home() + "/Keep");
    writeFileText("# mine\r\n~/Keep\r\n");
    model().refreshProtectedPaths();
    EXPECT_EQ(model().protectedPaths(), QStringList { fixture.home() + QStringLiteral("/Keep") });

    model().removeProtectedPath(QStringLiteral("/elsewhere"));
    EXPECT_EQ(model().protectionNotice(), QStringLiteral("/elsewhere is no longer protected."));
    EXPECT_EQ(model().protectedPaths(), QStringList { fixture.home() + QStringLiteral("/Keep") });
    EXPECT_EQ(fileText(), ProtectedPathList::fileHeader() + home() + "/Keep\n");
}

TEST_F(ModelProtection, TheGuardFollowsTheFileBetweenCalls)
{
    fs::create_directories(home() + "/A");
    fs::create_directories(home() + "/B");
    EXPECT_TRUE(guardEntries().empty());
    const auto first = model().currentGuard();

    writeFileText(home() + "/A\n~/B\n");
    EXPECT_EQ(guardEntries(), (std::vector<std::string> { home() + "/A", home() + "/B" }));
    // A guard already handed out keeps what it was built with.
    EXPECT_TRUE(first.guard->whitelist().paths.empty());
    ASSERT_TRUE(first.refusal.isEmpty());

    // Edits start from the file, not from the list last published.
    EXPECT_TRUE(model().protectedPaths().isEmpty());
    model().removeProtectedPath(fixture.home() + QStringLiteral("/A"));
    EXPECT_EQ(model().protectedPaths(), QStringList { fixture.home() + QStringLiteral("/B") });
    EXPECT_EQ(guardEntries(), std::vector<std::string> { home() + "/B" });
    const auto decision = model().currentGuard().guard->decide(home() + "/B", home());
    EXPECT_FALSE(decision.isAllowed());
}

TEST_F(ModelProtection, AFileThatIsNotUtf8StillProtectsEveryLine)
{
    const std::string odd = home() + "/caf\xE9";
    fs::create_directories(odd + "/inside");
    fs::create_directories(home() + "/Keep/inside");
    fs::create_directories(home() + "/New");
    writeFileText(odd + "\n" + home() + "/Keep\n");

    model().refreshProtectedPaths();
    EXPECT_EQ(model().protectedPaths(),
        (QStringList { fixture.home() + QStringLiteral("/caf\uFFFD"), fixture.home() + QStringLiteral("/Keep") }));
    const auto guard = *model().currentGuard().guard;
    EXPECT_FALSE(guard.decide(odd + "/inside", home()).isAllowed());
    EXPECT_FALSE(guard.decide(home() + "/Keep/inside", home()).isAllowed());

    // An edit keeps the line's bytes, and the line can be removed in the form
    // the list shows it.
    model().addProtectedPath(QStringLiteral("~/New"));
    EXPECT_EQ(fileText(), ProtectedPathList::fileHeader() + home() + "/Keep\n" + home() + "/New\n" + odd + "\n");
    model().removeProtectedPath(fixture.home() + QStringLiteral("/caf\uFFFD"));
    EXPECT_EQ(fileText(), ProtectedPathList::fileHeader() + home() + "/Keep\n" + home() + "/New\n");
}

// A file that stands there but cannot be read: runs and removals refuse, and
// edits leave it as it is rather than saving a list without its entries.
void expectUnreadableFileRefused(AppModel& model, const QString& file)
{
    const auto result = model.currentGuard();
    EXPECT_FALSE(result.hasGuard());
    EXPECT_TRUE(result.refusal.startsWith(QStringLiteral("The protected paths in ") + file + QStringLiteral(" cannot be read (")))
        << result.refusal.toStdString();
    EXPECT_TRUE(result.refusal.endsWith(QStringLiteral("), so nothing is removed until the file can be read.")))
        << result.refusal.toStdString();

    model.refreshProtectedPaths();
    EXPECT_TRUE(model.protectedPaths().isEmpty());
    EXPECT_EQ(model.protectionNotice(), result.refusal);

    const QString editRefusal = result.refusal.section(u')', 0, -2) + QStringLiteral("), so the list is left as it is.");
    model.addProtectedPath(QStringLiteral("~"));
    EXPECT_EQ(model.protectionNotice(), editRefusal);
    model.removeProtectedPath(QStringLiteral("/x"));
    EXPECT_EQ(model.protectionNotice(), editRefusal);
    EXPECT_TRUE(model.log().empty());
}

TEST_F(ModelProtection, AFolderInPlaceOfTheFileIsRefused)
{
    fs::create_directories(file());
    expectUnreadableFileRefused(model(), QString::fromStdString(file()));
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(ModelProtection, AFifoInPlaceOfTheFileIsRefusedWithoutWaitingOnIt)
{
    fs::create_directories(fs::path(file()).parent_path());
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    ::alarm(60); // a blocking open would wait for a writer for ever
    expectUnreadableFileRefused(model(), QString::fromStdString(file()));
    EXPECT_EQ(GuardCache::readProblem(model().supportFolder(), fixture.home()), model().currentGuard().refusal);
    ::alarm(0);
    EXPECT_TRUE(fs::is_fifo(file()));
}

TEST_F(ModelProtection, ALinkLoopInPlaceOfTheFileIsRefused)
{
    fs::create_directories(fs::path(file()).parent_path());
    fs::create_symlink(file(), file());
    expectUnreadableFileRefused(model(), QString::fromStdString(file()));
    EXPECT_TRUE(fs::is_symlink(file()));
}

TEST_F(ModelProtection, AFileWithoutReadPermissionIsRefused)
{
    if (test::runningAsRoot())
        GTEST_SKIP() << "root reads the file regardless of its permissions";
    writeFileText(home() + "/Keep\n");
    ASSERT_EQ(::chmod(file().c_str(), 0200), 0);
    expectUnreadableFileRefused(model(), QString::fromStdString(file()));
    ASSERT_EQ(::chmod(file().c_str(), 0600), 0);
    EXPECT_EQ(fileText(), home() + "/Keep\n");
}

TEST_F(ModelProtection, ALinkWhoseFileIsGoneIsRefusedAsUnreadable)
{
    // The list kept on a drive that is not plugged in now, through a link at
    // the list or at a folder on the way to it. The earlier folder's list must
    // not stand in for it, nor the guard built while there was no list.
    const std::string drive = fixture.tempDir().str() + "/drive";
    const std::string support = fs::path(file()).parent_path().string();
    const struct {
        const char* what;
        std::string link;
        std::string target;
        std::string listOnTheDrive;
    } cases[] = {
        { "the list", file(), drive + "/protected-paths.txt", drive + "/protected-paths.txt" },
        { "its folder", support, drive + "/VexoCleaner", drive + "/VexoCleaner/protected-paths.txt" },
        { "the data folder", home() + "/.local/share", drive + "/share",
            drive + "/share/VexoCleaner/protected-paths.txt" },
    };
    const std::string earlier = AppPaths::earlierSupportDirectory(home()) + "/protected-paths.txt";
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        fs::remove_all(drive);
        fs::remove_all(home() + "/.local/share");
        fs::remove(earlier);
        fs::create_directories(fs::path(one.link).parent_path());
        EXPECT_TRUE(guardEntries().empty());
        fs::create_symlink(one.target, one.link);
        fs::create_directories(fs::path(earlier).parent_path());
        std::ofstream(earlier) << "/srv/other\n";

        expectUnreadableFileRefused(model(), QString::fromStdString(file()));
        EXPECT_TRUE(model().currentGuard().refusal.contains(QString::fromStdString(one.target)))
            << model().currentGuard().refusal.toStdString();
        // The look taken before a run says so too.
        EXPECT_EQ(GuardCache::readProblem(model().supportFolder(), fixture.home()), model().currentGuard().refusal);
        EXPECT_TRUE(fs::is_symlink(one.link));
        EXPECT_FALSE(fs::exists(one.target));

        // Plugged in again: the list protects once more.
        fs::create_directories(fs::path(one.listOnTheDrive).parent_path());
        std::ofstream(one.listOnTheDrive) << home() << "/Keep\n";
        EXPECT_EQ(guardEntries(), std::vector<std::string> { home() + "/Keep" });
        fs::remove(one.link);
    }
}

TEST_F(ModelProtection, AnEditWhileAnotherProcessHoldsTheLockChangesNothingAndSaysWhy)
{
    fs::create_directories(home() + "/Docs");
    writeFileText(home() + "/Keep\n");
    model().refreshProtectedPaths();
    const QStringList listed { fixture.home() + QStringLiteral("/Keep") };
    const QString refusal = QStringLiteral("The protected paths were not changed: another process holds its lock ")
        + QString::fromStdString(FileLock::lockFileOf(file())) + QStringLiteral(".");
    {
        // The window's thread waits a frame at most, not until the holder
        // lets go.
        const test::LockHolder holder(file());
        ASSERT_TRUE(holder.isHolding());
        model().addProtectedPath(QStringLiteral("~/Docs"));
        EXPECT_EQ(model().protectionNotice(), refusal);
        model().removeProtectedPath(fixture.home() + QStringLiteral("/Keep"));
        EXPECT_EQ(model().protectionNotice(), refusal);
        EXPECT_EQ(fileText(), home() + "/Keep\n");
        EXPECT_EQ(model().protectedPaths(), listed);
        EXPECT_TRUE(logTexts().isEmpty());
    }
    model().addProtectedPath(QStringLiteral("~/Docs"));
    EXPECT_EQ(model().protectionNotice(), QStringLiteral("~/Docs is protected. The next scan leaves it alone."));
}

TEST_F(ModelProtection, ProcessesEditingAtOnceKeepEveryEntryOrSayTheyCouldNot)
{
    // Eight copies of the program adding five paths each. With a lock file
    // all forty are kept. With a folder or a link in the lock's place no
    // copy can lock, so each edit says so and writes nothing: no entry is
    // reported saved and then lost. What stands there is left alone.
    const QString support = model().supportFolder();
    const fs::path lock = FileLock::lockFileOf(file());
    const struct {
        const char* what;
        void (*make)(const fs::path& lock);
        bool isLockable;
    } cases[] = {
        { "a lock file", [](const fs::path&) {}, true },
        { "a folder", [](const fs::path& lock) { fs::create_directories(lock / "kept"); }, false },
        { "a link whose file is gone",
            [](const fs::path& lock) { fs::create_symlink(lock.parent_path() / "unplugged/lock", lock); }, false },
    };
    constexpr int processCount = 8;
    constexpr int perProcess = 5;
    for (const auto& one : cases) {
        SCOPED_TRACE(one.what);
        fs::remove_all(file());
        fs::remove_all(lock);
        fs::create_directories(lock.parent_path());
        one.make(lock);
        const auto type = fs::symlink_status(lock).type();
        EXPECT_TRUE(test::runInProcesses(processCount, [&](int process) {
            ::alarm(300);
            bool isEveryEditAsExpected = true;
            for (int i = 0; i < perProcess; ++i) {
                const std::string path = "/srv/copy-" + std::to_string(process) + "/entry-" + std::to_string(i);
                const ProtectedPathsEdit edit = ProtectedPathsFile::edit(
                    support, fixture.home(), [&](const ProtectedPathList& list) { return list.adding(path, home()); },
                    test::contendedLockWait);
                isEveryEditAsExpected = isEveryEditAsExpected
                    && (one.isLockable ? edit.saved.has_value()
                                       : !edit.saved && edit.saveError.contains(QString::fromStdString(lock.string())));
            }
            return isEveryEditAsExpected;
        }));
        const ProtectedPathsFile read = ProtectedPathsFile::load(support, fixture.home());
        ASSERT_TRUE(read.list);
        EXPECT_EQ(read.list->paths.size(), one.isLockable ? std::size_t { processCount * perProcess } : 0U);
        if (!one.isLockable) {
            EXPECT_EQ(fs::symlink_status(lock).type(), type);
        }
    }
}

// Tells whether a file's contents were read since the last look (inotify).
class ReadWatch {
public:
    explicit ReadWatch(const std::string& file)
        : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(::inotify_add_watch(descriptor_, file.c_str(), IN_ACCESS), 0) << file;
    }
    ~ReadWatch() { ::close(descriptor_); }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    bool wasRead()
    {
        alignas(inotify_event) char events[4096];
        bool read = false;
        while (::read(descriptor_, events, sizeof events) > 0)
            read = true;
        return read;
    }

private:
    int descriptor_;
};

TEST_F(ModelProtection, ALongListIsReadOffTheWindowThreadAndStillProtects)
{
    fs::create_directories(home() + "/Library/Caches/com.keep/data");
    fs::create_directories(home() + "/Library/Caches/com.go/data");
    std::string list;
    for (int line = 0; line < 20000; ++line)
        list += "/srv/nowhere/project-" + std::to_string(line) + "\n";
    writeFileText(list + "~/Library/Caches/com.keep\n");
    AppModel& model = fixture.model();
    model.setEnabledTargetIDs({ "user-caches" });
    model.setVerboseClean(true);
    ReadWatch watch(file());

    QFuture<void> preview;
    {
        // While the pools are held, the run waits for its guard: the window's
        // thread has only looked at the file, never read it.
        const test::PoolBlocker userInitiated(model.userInitiatedPool());
        const test::PoolBlocker utility(model.utilityPool());
        preview = model.startClean(CleanRunKind::preview);
        for (int turn = 0; turn < 20; ++turn)
            test::processPostedEvents();
        EXPECT_FALSE(watch.wasRead());
        EXPECT_TRUE(model.isRunning());
    }
    ASSERT_TRUE(test::finishes(preview));
    EXPECT_TRUE(watch.wasRead());
    EXPECT_TRUE(logTexts().contains(QStringLiteral("left alone: %1 — Listed in your protected paths.")
                                        .arg(fixture.home() + QStringLiteral("/Library/Caches/com.keep"))));
    EXPECT_EQ(model.cleanError(), std::nullopt);
}

TEST_F(ModelProtection, BootstrapPublishesTheList)
{
    fs::create_directories(home() + "/Keep");
    writeFileText("~/Keep\n");
    ASSERT_TRUE(test::finishes(model().bootstrap()));
    EXPECT_EQ(model().protectedPaths(), QStringList { fixture.home() + QStringLiteral("/Keep") });
    EXPECT_EQ(model().property("protectedPaths").toStringList(), model().protectedPaths());
}

} // namespace
} // namespace vexo
