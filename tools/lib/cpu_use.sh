# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by the CPU measurements: report_cpu_use PID SETTLE SECONDS MAX LABEL
# waits SETTLE seconds, then measures the user + system time process PID uses
# over SECONDS (from /proc/PID/stat), prints it as a percentage of one core
# with LABEL, and fails when MAX is given and the figure is not below it.

cpu_ticks() {
    # Fields after the command name (which may hold spaces): utime is the 12th, stime the 13th.
    local stat
    stat="$(cat "/proc/$1/stat")"
    stat="${stat##*) }"
    read -r -a f <<<"$stat"
    echo $(( f[11] + f[12] ))
}

report_cpu_use() {
    local pid="$1" settle="$2" seconds="$3" max="$4" label="$5"
    sleep "$settle"
    kill -0 "$pid" 2>/dev/null || { echo "$label: the program ended early" >&2; return 1; }
    local before after start_ns end_ns hz percent
    before=$(cpu_ticks "$pid")
    start_ns=$(date +%s%N)
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    end_ns=$(date +%s%N)
    hz=$(getconf CLK_TCK)
    percent=$(awk -v t=$((after - before)) -v hz="$hz" -v ns=$((end_ns - start_ns)) \
        'BEGIN { printf "%.2f", 100 * (t / hz) / (ns / 1e9) }')
    echo "$label: $percent % of one core over $seconds s"
    if [[ -n "$max" ]] && ! awk -v p="$percent" -v m="$max" 'BEGIN { exit !(p < m) }'; then
        echo "$label: above the limit of $max %" >&2
        return 1
    fi
}
