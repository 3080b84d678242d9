#pragma once

#include "app/platform/UserDefaults.h"

#include <QHash>

namespace vexo {

// The test double of the user-defaults store: values live in memory with the
// exact type they were given, so tests can also plant wrongly typed values.
class MemoryUserDefaults final : public UserDefaults {
public:
    MemoryUserDefaults() = default;
    explicit MemoryUserDefaults(QHash<QString, QVariant> values)
        : values_(std::move(values))
    {
    }

    QVariant value(const QString& key) const override { return values_.value(key); }
    void setValue(const QString& key, const QVariant& value) override { values_.insert(key, value); }
    void remove(const QString& key) override { values_.remove(key); }
    void sync() override { ++syncCount_; }

    bool contains(const QString& key) const { return values_.contains(key); }
    const QHash<QString, QVariant>& values() const { return values_; }
    int syncCount() const { return syncCount_; }

private:
    QHash<QString, QVariant> values_;
    int syncCount_ = 0;
};

} // namespace vexo
