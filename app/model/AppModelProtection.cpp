#include "app/model/AppModel.h"

#include "app/model/ProtectedPathsFile.h"
#include "app/model/TextTrimming.h"
#include "app/model/Texts.h"

#include <QFileInfo>
#include <QtConcurrent>

namespace vexo {

namespace {

QString tildeExpanded(const QString& text, const QString& home)
{
    if (text == u"~")
        return home;
    if (text.startsWith(u"~/"))
        return home + text.sliced(1);
    return text;
}

QStringList entriesOf(const ProtectedPathList& list)
{
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(list.paths.size()));
    // An entry that is not valid UTF-8 shows with replacement characters; the
    // file and the guard keep its bytes.
    for (const auto& path : list.paths)
        entries.append(QString::fromStdString(path));
    return entries;
}

QString editRefusal(const ProtectedPathsFile& file)
{
    return translated(
        "The protected paths in %@ cannot be read (%@), so the list is left as it is.", file.file, file.readError);
}

} // namespace

GuardResult AppModel::currentGuard() const
{
    return guards_->guard(supportFolder(), home());
}

QFuture<GuardResult> AppModel::guardOffThread()
{
    // Built on a pool when the file changed, so a long list never holds the
    // window up; what is already built comes at once.
    if (std::optional<GuardResult> built = guards_->ready(supportFolder(), home()))
        return QtFuture::makeReadyFuture(std::move(*built));
    return QtConcurrent::run(&userInitiatedPool(),
        [guards = guards_, folder = supportFolder(), home = home()] { return guards->guard(folder, home); });
}

void AppModel::prepareGuard()
{
    // Nothing waits for it: the next run finds it built, or builds it itself.
    static_cast<void>(QtConcurrent::run(
        &utilityPool(), [guards = guards_, folder = supportFolder(), home = home()] { guards->guard(folder, home); }));
}

void AppModel::refreshProtectedPaths()
{
    const auto file = ProtectedPathsFile::load(supportFolder(), home());
    if (!file.list) {
        // Nothing could be read, so nothing is shown as listed; the notice
        // says why runs will not start.
        publish(protectedPaths_, QStringList(), &AppModel::protectedPathsChanged);
        setProtectionNotice(ProtectedPathsFile::runRefusal(file));
        return;
    }
    publish(protectedPaths_, entriesOf(*file.list), &AppModel::protectedPathsChanged);
}

void AppModel::addProtectedPath(const QString& typed)
{
    const QString trimmed = spacesAndTabsTrimmed(typed);
    if (trimmed.isEmpty())
        return;
    const QString expanded = tildeExpanded(trimmed, home());
    if (!expanded.startsWith(u'/')) {
        setProtectionNotice(translated("Enter an absolute path, for example ~/Library/Caches/Example."));
        return;
    }
    // Follows links, so a broken link counts as nothing.
    if (!QFileInfo::exists(expanded)) {
        setProtectionNotice(translated("That path does not exist, so protecting it would change nothing."));
        return;
    }
    // The guard never removes the root, and the list never holds it: saying it
    // is now protected would be a claim about an entry that is not there.
    if (EngineGuard::normalise(expanded.toStdString()) == "/") {
        setProtectionNotice(translated("%@ is always left alone, so it needs no entry in the list.", trimmed));
        return;
    }

    // On the window's thread the lock is waited on for a frame at most: a copy
    // holding it longer gets a notice, not a frozen window.
    const ProtectedPathsEdit edit = ProtectedPathsFile::edit(
        supportFolder(), home(),
        [&](const ProtectedPathList& list) { return list.adding(trimmed.toStdString(), home().toStdString()); },
        FileLock::windowWait);
    if (!publishProtectedEdit(edit))
        return;
    setProtectionNotice(translated("%@ is protected. The next scan leaves it alone.", trimmed));
    append(LogLine::Kind::notice, translated("Protected: %@", trimmed));
}

void AppModel::removeProtectedPath(const QString& path)
{
    const auto change = [&](const ProtectedPathList& list) {
        ProtectedPathList edited = list.removing(path.toStdString());
        // An entry that is not valid UTF-8 is passed back in its shown form.
        const QString shown = QString::fromStdString(EngineGuard::normalise(path.toStdString()));
        for (const auto& entry : list.paths) {
            if (QString::fromStdString(entry) == shown)
                edited = edited.removing(entry);
        }
        return edited;
    };
    const ProtectedPathsEdit edit = ProtectedPathsFile::edit(supportFolder(), home(), change, FileLock::windowWait);
    if (!publishProtectedEdit(edit))
        return;
    setProtectionNotice(translated("%@ is no longer protected.", path));
}

bool AppModel::publishProtectedEdit(const ProtectedPathsEdit& edit)
{
    if (!edit.read.list) {
        setProtectionNotice(editRefusal(edit.read));
        return false;
    }
    if (!edit.saved) {
        setProtectionNotice(edit.saveError);
        return false;
    }
    publish(protectedPaths_, entriesOf(*edit.saved), &AppModel::protectedPathsChanged);
    prepareGuard();
    return true;
}

void AppModel::setProtectionNotice(QString notice)
{
    publish(protectionNotice_, std::optional<QString>(std::move(notice)), &AppModel::protectionNoticeChanged);
}

} // namespace vexo
