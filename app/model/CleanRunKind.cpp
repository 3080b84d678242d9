#include "app/model/CleanRunKind.h"

namespace vexo {

QString runTitle(CleanRunKind kind)
{
    switch (kind) {
    case CleanRunKind::preview:
        return QStringLiteral("Preview cleanup");
    case CleanRunKind::clean:
        return QStringLiteral("Clean up");
    case CleanRunKind::emptyTrash:
        break;
    }
    return QStringLiteral("Empty Trash");
}

QStringList runArguments(CleanRunKind kind)
{
    switch (kind) {
    case CleanRunKind::preview:
        return { QStringLiteral("clean --preview") };
    case CleanRunKind::clean:
        return { QStringLiteral("clean --remove") };
    case CleanRunKind::emptyTrash:
        break;
    }
    return { QStringLiteral("clean --remove --trash") };
}

QString historyTitle(CleanRunKind kind)
{
    switch (kind) {
    case CleanRunKind::preview:
        return QStringLiteral("Cleanup preview");
    case CleanRunKind::clean:
        return QStringLiteral("Cleanup");
    case CleanRunKind::emptyTrash:
        break;
    }
    return QStringLiteral("Empty Trash");
}

bool isDryRun(CleanRunKind kind)
{
    return kind == CleanRunKind::preview;
}

bool needsAuthorization(CleanRunKind kind)
{
    return kind != CleanRunKind::preview;
}

} // namespace vexo
