#include "ui/harness/FakeTranslation.h"

#include "app/model/Texts.h"
#include "app/ui/settings/SettingsRules.h"

#include <gtest/gtest.h>

namespace vexo::uitest {
namespace {

using namespace ui::settings;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(SettingsRules, TheConfirmationTextNamesTheMethodLookedUp)
{
    EXPECT_EQ(confirmationToggleText(text("Touch ID")), text("Ask for your password before removing anything"));
    EXPECT_EQ(confirmationToggleText(text("your password")), text("Ask for your password before removing anything"));
    FakeTranslation german({ { text("your password"), text("Ihr Passwort") },
        { text("Ask for %@ before removing anything"), text("Vor dem Entfernen nach %@ fragen") } });
    EXPECT_EQ(confirmationToggleText(text("your password")), text("Vor dem Entfernen nach Ihr Passwort fragen"));
}

TEST(SettingsRules, ExplanationAndAccessRowFollowTheGate)
{
    EXPECT_EQ(confirmationExplanation(true),
        translated("Removal always asks for confirmation first. The administrator password prompt from macOS still "
                   "appears when the cleaner needs privileges."));
    EXPECT_EQ(confirmationExplanation(false),
        translated(
            "This Mac has no Touch ID or passcode available, so macOS asks for the administrator password instead."));

    EXPECT_EQ(accessRowLook(true),
        (AccessRowLook { text("checkmark.seal.fill"), ui::ThemeColor::green,
            translated("This app can read the folders macOS protects, so cleanups see everything.") }));
    EXPECT_EQ(accessRowLook(false),
        (AccessRowLook { text("exclamationmark.triangle.fill"), ui::ThemeColor::orange,
            translated("Without Full Disk Access, some caches and logs are invisible to the cleaner.") }));
}

TEST(SettingsRules, AnEntryIsTrimmedOfTabsAndUnicodeSpacesButNotLineBreaks)
{
    struct Case {
        const char* typed;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "\t \u00a0\u2003\u3000\u202f", std::nullopt },
        { " ~/Library/Caches/x\t", text("~/Library/Caches/x") },
        { "\u00a0/tmp/a b\u2009", text("/tmp/a b") },
        { "tmp/x", text("tmp/x") },
        { "/tmp/x\n", text("/tmp/x\n") },
        { " \n ", text("\n") },
        // A zero-width space is no space separator.
        { "\u200b", text("\u200b") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(patternToAdd(text(c.typed)), c.expected);
    }
}

} // namespace
} // namespace vexo::uitest
