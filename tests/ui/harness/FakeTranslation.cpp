#include "ui/harness/FakeTranslation.h"

#include <QCoreApplication>

namespace vexo::uitest {

FakeTranslation::FakeTranslation(QHash<QString, QString> entries)
    : entries_(std::move(entries))
{
    QCoreApplication::installTranslator(this);
}

FakeTranslation::~FakeTranslation() { QCoreApplication::removeTranslator(this); }

QString FakeTranslation::translate(const char*, const char* sourceText, const char*, int) const
{
    // An empty answer tells Qt there is no entry, so the key itself is shown.
    return entries_.value(QString::fromUtf8(sourceText));
}

} // namespace vexo::uitest
