#pragma once

#include <cstdint>
#include <string>

namespace vexo::format {

// Sizes and totals as a file manager shows them: decimal units (1 KB = 1000
// bytes), bytes up to TB and nothing larger, the unit always included, and
// adaptive precision (no fraction digits for bytes and KB, one for MB, two for
// GB and TB, trailing zeros dropped). A value that would round to 1,000 of a
// unit moves up to the next unit ("1 MB", not "1,000 KB"). Below 1 the text is
// "0". Examples: 1 → "1 byte", 1536 → "2 KB", 4294967296 → "4.29 GB",
// 10^15 → "1,000 TB".
std::string byteText(std::int64_t bytes);

// The same as a shown amount (screens, log lines, the history): below 1 the
// formatter's own wording for zero, "Zero KB", so a zero reads with its unit
// like every other amount and never as a bare "0".
std::string amountText(std::int64_t bytes);

// The file manager's own size text, with every unit (bytes up to EB) and the
// same adaptive precision as `byteText`: 10^15 → "1 PB". Zero gets the
// formatter's own wording, "Zero KB"; a negative size keeps its sign.
std::string fileByteText(std::int64_t bytes);

// The size of a single item (log progress lines, report items, application
// rows, removal lines). The allowed units follow the size band: below
// 1,000,000 bytes bytes and KB, below 1,000,000,000 bytes MB only, otherwise
// GB only; within a band the value never moves to another unit, so 999,999
// bytes reads "1,000 KB". Same adaptive fraction digits as `byteText`, never
// zero-padded. There is no "0" rule: zero gets the formatter's own wording,
// "Zero KB".
std::string itemSizeText(std::int64_t bytes);

} // namespace vexo::format
