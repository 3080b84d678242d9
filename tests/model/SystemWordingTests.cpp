/*
 * Checks the wording that SystemWording puts in place of English texts that name another system.
 * While such an object lives, translated() and localized() return this system's wording; once the
 * outermost one is gone, the English keys show again. The tests compare a table of whole texts,
 * follow counts through their singular and plural forms, and nest one object inside another. A
 * sweep also reads the string literals out of the program's sources and looks up those that name
 * another system, relying on the literal reader that the final test checks.
 */
#include "app/model/SystemWording.h"
#include "app/model/Texts.h"
#include "core/format/Localized.h"
#include "qtsupport/OtherSystemWords.h"
#include "support/SourceLiterals.h"

#include <gtest/gtest.h>

#include <set>

namespace vexo {
namespace {

// Each English text that names another system's computer, file manager,
// password prompt or settings, and how this system's wording reads it.
struct Wording {
    // The complete English text, punctuation and placeholders included. The compiler joins
    // adjacent literals, so a row written over several lines is still one key.
    const char* key;
    // What both lookups must return for the key, character for character.
    const char* shown;
};

// Rows hold whole texts because swapping single words would not do: "this Mac" only changes its
// noun, but the row about App Store app caches turns into one about Flatpak and Snap. Placeholders
// such as %@ stand in both columns, since the test looks rows up without arguments and they come
// back unfilled. The number of rows also sets the minimum for the source sweep below, which is
// half of it, rounded down, so adding rows raises that bound.
const Wording namedTexts[] = {
    { "Give your Mac a quick clean", "Give your computer a quick clean" },
    { "Your Mac is already clean", "Your computer is already clean" },
    { "Your Mac now has %@ more free space.", "Your computer now has %@ more free space." },
    { "this Mac", "this computer" },
    { "Every cleanup and every deletion is recorded here, on this Mac.",
        "Every cleanup and every deletion is recorded here, on this computer." },
    { "Nothing has been deleted on this Mac yet.", "Nothing has been deleted on this computer yet." },
    { "Start with a preview. It lists everything the cleaner would remove and changes nothing on your Mac.",
        "Start with a preview. It lists everything the cleaner would remove and changes nothing on your computer." },
    { "Working… You can keep using your Mac. Press Stop at any time; anything not yet removed stays where it is.",
        "Working… You can keep using your computer. Press Stop at any time; anything not yet removed stays where it "
        "is." },
    { "Nothing to clean. Your Mac is already tidy.", "Nothing to clean. Your computer is already tidy." },
    { "Caches shared by every account on this Mac.", "Caches shared by every account on this computer." },
    { "Crash and hang reports kept by macOS for diagnostics.",
        "Crash and hang reports kept by the system for diagnostics." },
    { "Part of macOS and cannot be removed.", "Part of the system and cannot be removed." },
    { "This application is part of macOS", "This application is part of the system" },
    { "macOS", "System" },
    { "macOS would not remove this, even with administrator rights. It may be in use.",
        "The system would not remove this, even with administrator rights. It may be in use." },
    { "Part of this space will show as free within a day, once macOS clears its Time Machine copy.",
        "Part of this space will show as free within a day, once the system clears its snapshot copy." },
    { "macOS may take a little while to show all of this space as free.",
        "The system may take a little while to show all of this space as free." },
    { "The cleaner runs inside this app: nothing extra has to be installed, no data leaves this Mac, and every "
      "system-level change goes through macOS's own administrator prompt.",
        "The cleaner runs inside this app: nothing extra has to be installed, no data leaves this computer, and every "
        "system-level change goes through the system's own administrator password prompt." },
    { "Caches, logs and temporary files used by every account on this Mac. Needs your Mac's login password.",
        "Caches, logs and temporary files used by every account on this computer. Needs the administrator password." },
    { "System locations need your Mac's login password. macOS will ask for it once.",
        "System locations need the administrator password. The system will ask for it once." },
    { "Covers /Library/Caches, /Library/Logs, system crash reports, temporary folders, and shared Simulator caches in "
      "/Library/Developer/CoreSimulator/Caches. macOS asks for your password once to clean these locations. If you "
      "cancel, these locations are left alone.",
        "Covers the system's crash reports in /var/crash and /var/lib/systemd/coredump, the package managers' "
        "downloaded packages in /var/cache, and temporary files unused for three days in /tmp and /var/tmp. The system "
        "asks for the administrator password once to clean these locations. If you cancel, these locations are left "
        "alone." },
    { "Enter an absolute path, for example ~/Library/Caches/Example.",
        "Enter an absolute path, for example ~/.cache/Example." },
    { "Anything listed here, and everything inside it, is never removed. The list is saved in this app's Application "
      "Support folder.",
        "Anything listed here, and everything inside it, is never removed. The list is saved in this app's data folder "
        "(~/.local/share/VexoCleaner unless XDG_DATA_HOME names another)." },
    { "Library", "App data" },
    { "App Store app caches", "Flatpak and Snap app caches" },
    { "Caches that App Store apps and Apple's own apps keep in their containers, such as WeChat, Microsoft Office and "
      "the App Store. Needs Full Disk Access.",
        "Caches that Flatpak and Snap applications keep in their own folders. Their data and settings stay." },
    { "Rebuildable data applications leave behind in ~/Library/Caches.",
        "Rebuildable data applications leave behind in ~/.cache." },
    { "Touch ID", "your password" },
    { "your device passcode", "your password" },
    { "Touch ID could not complete: ", "Confirmation could not complete: " },
    { "Removal always asks for confirmation first. The administrator password prompt from macOS still appears when the "
      "cleaner needs privileges.",
        "Removal always asks for confirmation first. The system's administrator password prompt still appears when the "
        "cleaner needs privileges." },
    { "This Mac has no Touch ID or passcode available, so macOS asks for the administrator password instead.",
        "This computer offers no password confirmation for the cleaner, so removal goes ahead after its own "
        "confirmation. System locations still ask for the administrator password." },
    { "This Mac has no Touch ID or passcode available, so macOS's own system prompt is the only confirmation.",
        "This computer offers no password confirmation for the cleaner, so the run goes ahead. System locations still "
        "ask for the administrator password." },
    { "Touch ID is not usable right now. macOS will ask for confirmation with its own system prompt instead.",
        "Password confirmation is not usable right now, so the run goes ahead. System locations still ask for the "
        "administrator password." },
    { "Show in Finder", "Show in File Manager" },
    { "Operation logs in Finder", "Operation logs in the file manager" },
    { "Full Disk Access settings…", "Home folder access…" },
    { "Open Settings", "About home folder access" },
    { "Needs Full Disk Access, so it was not looked at. Turn it on in System Settings → Privacy & Security to include "
      "these caches.",
        "Not looked at: the access check could not read your home folder, so these caches are left out." },
    { "Not readable by this process (Full Disk Access may be required).",
        "Not readable with your account's permissions." },
    { "Protected by macOS privacy settings. Reading it would make macOS ask you for permission, so it is left alone.",
        "Holds private data (music, photos, contacts, calendars and the like), so it is left alone." },
    { "macOS has not granted Full Disk Access, so some locations cannot be read in full. The app measures what it can "
      "reach and says so in the report.",
        "Your home folder cannot be read, so the cleaner cannot look at everything. The app measures what it can reach "
        "and says so in the report." },
    { "Part of a scanned location could not be read. Granting Full Disk Access in System Settings lets the app measure "
      "it completely.",
        "Part of a scanned location could not be read with your account's permissions, so it was not measured "
        "completely." },
    { "Part of this location could not be read, so the total is a lower bound. Full Disk Access lets the app see all "
      "of it.",
        "Part of this location could not be read with your account's permissions, so the total is a lower bound." },
    { "Some folders could not be read. Give the app Full Disk Access and scan again for a complete picture.",
        "Some folders could not be read with your account's permissions, so the totals leave them out." },
    { "Allow Full Disk Access to see and empty the Trash.",
        "Your home folder cannot be read, so the Trash cannot be seen or emptied." },
    { "This app can read the folders macOS protects, so cleanups see everything.",
        "This app can read your home folder, so cleanups see everything." },
    { "Without Full Disk Access, some caches and logs are invisible to the cleaner.",
        "Your home folder cannot be read, so some caches and logs are invisible to the cleaner." },
    { "More can be cleaned when this app has Full Disk Access",
        "More can be cleaned when this app can read your home folder" },
    { "Full Disk Access",
        "Home folder access" },
    { "Startup disk",
        "System disk" },
    { "Chip",
        "Processor" },
    { "of %@ on the startup disk",
        "of %@ on the system disk" },
    { "Matched by bundle identifier",
        "Matched by application ID" },
    { "To bring it back, open the Trash and choose Put Back.",
        "To bring it back, open the Trash and choose Restore." },
    { "To restore items, open the Trash and use Put Back when available, or move them to the paths shown in History. Space is freed when you empty the Trash.",
        "To restore items, open the Trash and choose Restore, or move them to the paths shown in History. Space is freed when you empty the Trash." },
    { "Reading /Applications…",
        "Reading applications…" },
    { "No applications were found in /Applications or your own Applications folder.",
        "No applications were found: no AppImages, no Flatpak applications and no programs installed in your home folder." },
};

TEST(SystemWording, TextsThatNameAnotherSystemReadInThisSystemsWords)
{
    // This has to be a named object. The wording lasts only as long as the object does, and a
    // temporary would be gone at the end of its statement, before the first lookup.
    const SystemWording wording;
    // Ends the test at once if the wording is not in place, instead of letting the rows fail one
    // after another for the same reason.
    ASSERT_TRUE(wording.isInstalled());
    for (const Wording& text : namedTexts) {
        // The checks below do not stop the loop, so a failure needs the key to tell which row it
        // came from.
        SCOPED_TRACE(text.key);
        EXPECT_EQ(translated(text.key), QString::fromUtf8(text.shown));
        // The core's texts (engine reasons, report notes) go through the same translation.
        EXPECT_EQ(localized(text.key), text.shown);
        // This looks at the expected column, not at the result. It catches a row whose own
        // replacement still names the other system, which the two comparisons above would let
        // pass.
        EXPECT_TRUE(test::otherSystemWord(QString::fromUtf8(text.shown)).isEmpty());
    }
    // Tools keep their names.
    EXPECT_EQ(translated("Xcode derived data"), QStringLiteral("Xcode derived data"));
    EXPECT_EQ(translated("Safari cache"), QStringLiteral("Safari cache"));
    EXPECT_EQ(translated("iPhone and iPad update files"), QStringLiteral("iPhone and iPad update files"));
}

// Runs one list of counted texts with 0, 1 and 12. Only 1 takes the singular, so "1 file" stands
// beside "0 files" and "12 files". The form covers the whole sentence and not just the noun: at 1,
// "each is marked" becomes "it is marked" and "Each one is listed" becomes "It is listed".
TEST(SystemWording, CountsTakeTheSingularAtOneAndThePluralOtherwise)
{
    const SystemWording wording;
    ASSERT_TRUE(wording.isInstalled());
    // Fixed values for the %@ places, so that only the numbers differ between the cases.
    const QString leftover = QStringLiteral("Caches");
    const QString size = QStringLiteral("4 KB");
    struct Case {
        qint64 count;
        // Kept in the same order as the list called shown in the loop, because the two are
        // compared by position. A text added there needs its result at the same place here, for
        // all three counts.
        QStringList expected;
    };
    // The 0 case guards against a rule that treats everything below 2 as singular. The last entry
    // of each list needs both kinds of change at once: "macOS asks for them once" becomes "the
    // system asks for the administrator password once", and "location(s)" follows the count.
    const Case cases[] = {
        { 0,
            { QStringLiteral("0 files"), QStringLiteral("0 files"), QStringLiteral("0 items"),
                QStringLiteral("  0 items, 4 KB"), QStringLiteral("Remove Caches — 0 items, 4 KB"),
                QStringLiteral("0 items could not be removed; each is marked in the list with the reason."),
                QStringLiteral("0 items could not be removed. Each one is listed with its reason."),
                QStringLiteral("Caches: 0 items could not be removed."), QStringLiteral("0 items selected"),
                QStringLiteral("This removes files from 0 locations: Caches."), QStringLiteral("0 locations found"),
                QStringLiteral("Finished with 0 problems in 4 KB."), QStringLiteral("0 cores"),
                QStringLiteral("Used in the last 0 days, so it may still be needed."),
                QStringLiteral("0 sessions · 1 deletion"), QStringLiteral("0 entries"),
                QStringLiteral("0 top-level entries"), QStringLiteral("1 of 0 kinds of files selected"),
                QStringLiteral("1 of 0 items"), QStringLiteral("1 of 0 applications"),
                QStringLiteral("System locations need administrator rights — the system asks for the "
                               "administrator password once, for 0 locations.") } },
        { 1,
            { QStringLiteral("1 file"), QStringLiteral("1 file"), QStringLiteral("1 item"),
                QStringLiteral("  1 item, 4 KB"), QStringLiteral("Remove Caches — 1 item, 4 KB"),
                QStringLiteral("1 item could not be removed; it is marked in the list with the reason."),
                QStringLiteral("1 item could not be removed. It is listed with its reason."),
                QStringLiteral("Caches: 1 item could not be removed."), QStringLiteral("1 item selected"),
                QStringLiteral("This removes files from 1 location: Caches."), QStringLiteral("1 location found"),
                QStringLiteral("Finished with 1 problem in 4 KB."), QStringLiteral("1 core"),
                QStringLiteral("Used in the last 1 day, so it may still be needed."),
                QStringLiteral("1 session · 2 deletions"), QStringLiteral("1 entry"),
                QStringLiteral("1 top-level entry"), QStringLiteral("1 of 1 kind of files selected"),
                QStringLiteral("1 of 1 item"), QStringLiteral("1 of 1 application"),
                QStringLiteral("System locations need administrator rights — the system asks for the "
                               "administrator password once, for 1 location.") } },
        { 12,
            { QStringLiteral("12 files"), QStringLiteral("12 files"), QStringLiteral("12 items"),
                QStringLiteral("  12 items, 4 KB"), QStringLiteral("Remove Caches — 12 items, 4 KB"),
                QStringLiteral("12 items could not be removed; each is marked in the list with the reason."),
                QStringLiteral("12 items could not be removed. Each one is listed with its reason."),
                QStringLiteral("Caches: 12 items could not be removed."), QStringLiteral("12 items selected"),
                QStringLiteral("This removes files from 12 locations: Caches."), QStringLiteral("12 locations found"),
                QStringLiteral("Finished with 12 problems in 4 KB."), QStringLiteral("12 cores"),
                QStringLiteral("Used in the last 12 days, so it may still be needed."),
                QStringLiteral("12 sessions · 13 deletions"), QStringLiteral("12 entries"),
                QStringLiteral("12 top-level entries"), QStringLiteral("1 of 12 kinds of files selected"),
                QStringLiteral("1 of 12 items"), QStringLiteral("1 of 12 applications"),
                QStringLiteral("System locations need administrator rights — the system asks for the "
                               "administrator password once, for 12 locations.") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const qint64 n = c.count;
        // Keys with two numbers show which one picks the form. In "%lld sessions · %lld deletions"
        // each noun follows its own number, so n = 0 gives "0 sessions · 1 deletion" and n = 1
        // gives "1 session · 2 deletions". The "%lld of %lld" texts follow the second number: 1
        // and 12 give "1 of 12 items" although the first is 1, while 1 and 1 give "1 of 1 item".
        const QStringList shown {
            translated("%lld file(s)", n),
            translated("%lld files", n),
            translated("%lld items", n),
            translated("  %lld item(s), %@", n, size),
            translated("Remove %@ — %lld item(s), %@", leftover, n, size),
            translated("%lld item(s) could not be removed; each is marked in the list with the reason.", n),
            translated("%lld item(s) could not be removed. Each one is listed with its reason.", n),
            translated("%@: %lld item(s) could not be removed.", leftover, n),
            translated("%lld item(s) selected", n),
            translated("This removes files from %lld location(s): %@%@.", n, leftover, QString()),
            translated("%lld location(s) found", n),
            translated("Finished with %lld problem(s) in %@.", n, size),
            translated("%lld cores", n),
            translated("Used in the last %lld day(s), so it may still be needed.", n),
            translated("%lld sessions · %lld deletions", n, n + 1),
            translated("%lld entries", n),
            translated("%lld top-level entries", n),
            translated("%lld of %lld kinds of files selected", 1, n),
            translated("%lld of %lld items", 1, n),
            translated("%lld of %lld applications", 1, n),
            translated(
                "System locations need administrator rights — macOS asks for them once, for %lld location(s).", n),
        };
        // Has to end the test on a mismatch and come before the loop: with an expected entry
        // missing, c.expected[i] would read past the end of its list.
        ASSERT_EQ(shown.size(), c.expected.size());
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], c.expected[i]);
        // The core words its counts through the same translation.
        EXPECT_EQ(QString::fromStdString(localized("%lld file(s)", n)), c.expected[0]);
    }
}

// Covers how the wording ends as well as how it starts. The inner braces end the nested object
// while the outer one still lives, the outer braces then end that one, and lookups follow each
// step.
TEST(SystemWording, WithoutItTheEnglishKeysShowAgain)
{
    {
        const SystemWording wording;
        // Shows that the wording is in force before the nested object comes and goes. Without
        // this, a failure further down could not tell a lost wording from one that never took
        // effect.
        ASSERT_EQ(translated("this Mac"), QStringLiteral("this computer"));
        {
            // A test's own inside a program that installed it already.
            const SystemWording nested;
        }
        // The nested object is destroyed by now, and its end must not take the outer wording with
        // it.
        EXPECT_EQ(translated("this Mac"), QStringLiteral("this computer"));
        EXPECT_EQ(localized("this Mac"), "this computer");
    }
    // No object is left here, so both lookups give back the key itself.
    EXPECT_EQ(translated("this Mac"), QStringLiteral("this Mac"));
    EXPECT_EQ(localized("this Mac"), "this Mac");
    // The number is still filled in without the wording, but "(s)" stays as written. Choosing
    // between "file" and "files" is the wording's work, so 1 gives "1 file(s)" and not "1 file".
    EXPECT_EQ(translated("%lld file(s)", 1), QStringLiteral("1 file(s)"));
}

// Every text written in the program's sources that names another system reads
// in this system's words once looked up, so a text added later cannot slip
// through. Only literals that are never shown (locations the cleaner looks
// in) are left as they are.
TEST(SystemWording, NoTextInTheSourcesNamesAnotherSystemOnceLookedUp)
{
    const SystemWording wording;
    ASSERT_TRUE(wording.isInstalled());
    // Compared with the whole literal and not with a part of it, so a longer text that contains
    // this path is still checked. An entry here skips the check entirely, so a text that can reach
    // the user must not be added.
    const std::set<std::string> neverShown { "Library/Developer/Xcode/macOS DeviceSupport" };
    // The literals are read from files while the test runs, so the source tree has to be present
    // at this path then, not only when the test is built.
    const std::filesystem::path sources = VEXO_SOURCE_DIR;
    // Counts the literals that were really looked up. A sweep that found no files would otherwise
    // pass without comparing anything, so the check at the end asks for at least half as many as
    // the table has rows.
    std::size_t named = 0;
    // The table above lies under tests, outside these two folders, so its own English column does
    // not add to the count.
    for (const char* folder : { "app", "core" }) {
        for (const test::SourceLiteral& literal : test::sourceLiteralsUnder(sources / folder)) {
            const QString text = QString::fromStdString(literal.text);
            // An empty result means that no word of another system was found. Such texts are
            // passed over before the count, so they cannot help to reach the minimum.
            if (test::otherSystemWord(text).isEmpty() || neverShown.contains(literal.text))
                continue;
            ++named;
            // Looked up without arguments, since only the words matter here and unfilled
            // placeholders do no harm.
            const QString shown = translated(text);
            // A failure gives the file and line of the literal, and the sweep goes on, so one run
            // reports all the texts that still lack a wording.
            EXPECT_TRUE(test::otherSystemWord(shown).isEmpty())
                << literal.file.string() << ":" << literal.line << " shows \"" << shown.toStdString() << "\"";
        }
    }
    // The sweep saw the texts it is about.
    EXPECT_GE(named, std::size(namedTexts) / 2);
}

// The sweep depends on this reader. A literal it missed would go unchecked, and one cut in two
// would be looked up under keys that the program does not use.
TEST(SystemWording, SourceLiteralsAreReadAsTheCompilerJoinsThem)
{
    const std::string source = "// \"Mac\" in a comment\n"
                               "auto a = translated(\"Your Mac \"\n"
                               "    \"is \\\"clean\\\"\"); /* \"Finder\" */ char q = '\"'; int n = 1'000;\n"
                               "auto b = R\"(raw \"Finder\")\";\n";
    const auto literals = test::sourceLiterals(source);
    // More than two would mean that a quoted word was taken from a comment or a text was left in
    // pieces. Fewer would make the indexing below run past the end, so the test stops here.
    ASSERT_EQ(literals.size(), 2u);
    EXPECT_EQ(literals[0].text, "Your Mac is \"clean\"");
    // A joined text reports the line where its first piece starts, so this is 2 and not 3, with
    // lines counted from 1.
    EXPECT_EQ(literals[0].line, 2);
    EXPECT_EQ(literals[1].text, "raw \"Finder\"");
    // The block comment, the character literal and the joined pieces before it must not upset the
    // line count.
    EXPECT_EQ(literals[1].line, 4);
}

} // namespace
} // namespace vexo
