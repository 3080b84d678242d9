#pragma once

#include <QString>

#include <initializer_list>

namespace vexo::ui {

// A number with a fixed count of fraction digits, as C's "%.Nf" gives it in
// the C locale ("." as the decimal separator, no grouping, ties to even),
// whatever the user's locale is.
QString fixedDecimalText(double value, int fractionDigits);

// Fills the "%.Nf" placeholders of a format text (already looked up) in order
// with the values, each as fixedDecimalText gives it; "%%" becomes "%". A
// placeholder without a value and any other "%" sequence stay as they are.
//   decimalFormatted(u"%.0f%% used", { 42.4 }) == "42% used"
QString decimalFormatted(const QString& format, std::initializer_list<double> values);

} // namespace vexo::ui
