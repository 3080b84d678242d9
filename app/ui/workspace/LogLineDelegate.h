#pragma once

#include "app/model/LogLine.h"
#include "app/ui/workspace/LogTextFormat.h"

#include <QFont>
#include <QStyledItemDelegate>

#include <functional>

namespace vexo::ui {

class LogListModel;

// Draws one log line: its time ("HH:mm:ss", tertiary) and, 8 to the right,
// its looked-up text in its kind's colour and weight, wrapped to the width,
// both in the monospaced caption font. Heights are measured once per line
// and width, so laying out a full log costs lookups, not text shaping.
class LogLineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    LogLineDelegate(const LogListModel& lines, std::function<int()> availableWidth, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Rows are this far apart.
    static constexpr int rowSpacing = 1;
    static constexpr int timeGap = 8;

    // What a row shows of its line's text: looked up.
    static QString shownText(const LogLine& line);

private:
    const LogTextFormat& textFormat(LogLine::Kind kind) const;
    int textWidth(int rowWidth) const;
    int measure(const LogLine& line, int rowWidth) const;

    const LogListModel& lines_;
    std::function<int()> availableWidth_;
    QFont timeFont_;
    int timeWidth_;
    LogTextFormat regular_;
    LogTextFormat medium_;
};

} // namespace vexo::ui
