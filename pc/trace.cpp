// SPDX-License-Identifier: GPL-2.0-or-later
// The transcript of observable events.
#include "pc/trace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "pc/host.h"
#include "pc/machine_reset.h"

namespace pc {
namespace {
std::mutex trace_lock;  // the audio thread may stop a tune (and say so) at any time
std::FILE* trace_file = nullptr;
std::string trace_path;
int trace_error = 0;  // the first error writing the file
bool to_memory = false;
std::vector<std::string> memory;
constexpr int observer_limit = 4;
TraceObserver observers[observer_limit] = {};  // the first ones; the rest null
std::atomic<bool> observed{false};
std::atomic<uint64_t> activity{0};
}  // namespace

void reset_trace() {
    std::lock_guard<std::mutex> lock(trace_lock);
    memory.clear();
    activity = 0;
}

void trace_to_file(const char* path) {
    std::lock_guard<std::mutex> lock(trace_lock);
    if (trace_file) std::fclose(trace_file);
    trace_path = path ? path : "";
    trace_error = 0;
    errno = 0;
    trace_file = path && *path ? std::fopen(path, "w") : nullptr;
    if (path && *path && !trace_file) trace_error = errno ? errno : EIO;
    // Line by line, so that a run in a window can be followed as it goes.
    if (trace_file) std::setvbuf(trace_file, nullptr, _IOLBF, 1 << 16);
}

void trace_to_memory(bool on) {
    std::lock_guard<std::mutex> lock(trace_lock);
    to_memory = on;
}

std::vector<std::string>& trace_lines() { return memory; }

bool trace_observe(TraceObserver o) {
    std::lock_guard<std::mutex> lock(trace_lock);
    if (!o) {
        for (TraceObserver& slot : observers) slot = nullptr;
        observed = false;
        return true;
    }
    for (TraceObserver& slot : observers) {
        if (slot == o) return true;
        if (!slot) {
            slot = o;
            observed = true;
            return true;
        }
    }
    return false;
}

void trace(const std::string& event) {
    ++activity;  // every event of the transcript is something a person would notice
    if (!trace_file && !to_memory && !observed) return;
    Host* h = host();
    std::string line = std::to_string(h ? h->stamp_hundredths() : 0) + " " + event;
    TraceObserver readers[observer_limit];
    {
        std::lock_guard<std::mutex> lock(trace_lock);
        if (trace_file) {
            errno = 0;
            if ((std::fputs(line.c_str(), trace_file) < 0 || std::fputc('\n', trace_file) == EOF) && !trace_error)
                trace_error = errno ? errno : EIO;
        }
        if (to_memory) memory.push_back(line);
        std::copy(std::begin(observers), std::end(observers), readers);
    }
    // Outside the lock: a reader may look at files, which may trace.
    for (TraceObserver reader : readers)
        if (reader) reader(line);
}

void tracef(const char* format, ...) {
    if (!trace_file && !to_memory && !observed) {
        ++activity;
        return;
    }
    std::string line;
    va_list args;
    va_start(args, format);
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            line += *p;
            continue;
        }
        // One conversion: flags and width, then its letter.
        const char* start = p++;
        while (*p && std::strchr("-+ #0123456789", *p)) ++p;
        if (*p == 0) break;
        std::string conversion(start, static_cast<size_t>(p - start + 1));
        char buf[64];
        switch (*p) {
            case 'Q': line += quoted(va_arg(args, const char*)); break;
            case 's': line += va_arg(args, const char*); break;
            case '%': line += '%'; break;
            default:
                std::snprintf(buf, sizeof buf, conversion.c_str(), va_arg(args, int));
                line += buf;
                break;
        }
    }
    va_end(args);
    trace(line);
}

bool trace_flush(std::string* problem) {
    std::lock_guard<std::mutex> lock(trace_lock);
    errno = 0;
    if (trace_file && (std::fflush(trace_file) != 0 || std::ferror(trace_file)) && !trace_error)
        trace_error = errno ? errno : EIO;
    if (trace_error && problem)
        *problem = "cannot write the transcript " + trace_path + ": " + std::strerror(trace_error);
    return trace_error == 0;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7E) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

void note_activity() { ++activity; }
uint64_t activity_count() { return activity; }

}  // namespace pc
