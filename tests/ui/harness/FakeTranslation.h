#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

namespace vexo::uitest {

// A translation installed for as long as it lives, with entries a test
// chooses, so a test can tell a looked-up text from one shown as given.
class FakeTranslation final : public QTranslator {
public:
    explicit FakeTranslation(QHash<QString, QString> entries);
    ~FakeTranslation() override;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
        int n = -1) const override;
    bool isEmpty() const override { return entries_.isEmpty(); }

private:
    QHash<QString, QString> entries_;
};

} // namespace vexo::uitest
