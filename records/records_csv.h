// SPDX-License-Identifier: GPL-2.0-or-later
// Trip-log records as CSV: one header line, one line per record. The page's
// Download gives the same columns as the desktop's results.csv and
// korvtool report.
#pragma once
#include <string>

#include "records/trip_log.h"

namespace records {

// The header line and a record's line, each ending in "\r\n" (RFC 4180).
std::string csv_header();
std::string csv_line(const Record& r);

// Appends a record to a CSV file, writing the header first when the file is
// new or empty. False when the file cannot be written.
bool append_record(const std::string& path, const Record& r);

}  // namespace records
