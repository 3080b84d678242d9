#include "app/ui/workspace/LogFilterProxy.h"

#include "app/ui/workspace/ConsoleRules.h"
#include "app/ui/workspace/LogListModel.h"

namespace vexo::ui {

LogFilterProxy::LogFilterProxy(LogListModel& source, QObject* parent)
    : QSortFilterProxyModel(parent)
    , source_(source)
{
    // Lines are never edited in place, so nothing needs filtering again on its own.
    setDynamicSortFilter(false);
    setSourceModel(&source);
}

void LogFilterProxy::setFilterText(const QString& text)
{
    if (text == filterText_)
        return;
    filterText_ = text;
    invalidateFilter();
}

int LogFilterProxy::sourceRow(int row) const { return mapToSource(index(row, 0)).row(); }

bool LogFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return lineMatchesFilter(source_.line(sourceRow).text, filterText_);
}

} // namespace vexo::ui
