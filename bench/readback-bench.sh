#!/usr/bin/env bash
# How the read-back of the handheld calendar scales: generates Datebook databases of 2,500, 5,000
# and 10,000 records (every repeat rule, most without end, that is up to 31.12.2031) with
# Palm::Datebook, and reads each back through windows of 90, 365 and 730 days ahead. It prints
# per run the occurrences and appointments made, the time, the time per appointment, the peak
# memory and the peak memory per appointment: the time per appointment should stay flat. It builds nothing: readback-run must already
# be built in BUILD_DIR.
#
# usage: bench/readback-bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
export LC_ALL=C

build_dir=$(cd "${1:-build}" && pwd)
runner="$build_dir/bench/readback-run"
make_datebook="$(cd "$(dirname "$0")/.." && pwd)/tests/handheld/make-datebook.pl"
sizes=(2500 5000 10000)
windows=(90 365 730)
today=01.07.2021
runs=3

# shellcheck source=bench/measure.sh
source "$(dirname "$0")/measure.sh"
prepare_bench readback-bench "$runner"

# A description for make-datebook.pl: records starting between 2015 and 2021 with every rule,
# three in four of them without end; the same records for the same count.
describe() {
    perl -e '
        srand(1);
        my @types = qw(none daily weekly weekly monthly-weekday monthly-date yearly);
        my @days = qw(Sun Mon Tue Wed Thu Fri Sat);
        print "[";
        for my $i (1 .. $ARGV[0]) {
            my $type = $types[rand @types];
            my $date = sprintf "%02d.%02d.%04d", 1 + int rand 28, 1 + int rand 12, 2015 + int rand 7;
            my $entry = qq({"date":"$date","description":"Eintrag $i");
            $entry .= q(,"start":"09:00","end":"10:00") if rand() < 0.8;
            if ($type ne "none") {
                my $repeat = qq("type":"$type","frequency":) . (1 + int rand 3);
                $repeat .= qq(,"end":"31.12.2031") if rand() < 0.25;
                $repeat .= qq(,"days":["$days[rand 7]","$days[rand 7]"]) if $type eq "weekly";
                $repeat .= qq(,"week":) . int(rand 5) . qq(,"weekday":"$days[rand 7]")
                    if $type eq "monthly-weekday";
                $entry .= qq(,"repeat":{$repeat});
            }
            print $i == 1 ? "" : ",", "$entry}\n";
        }
        print "]\n";
    ' "$1"
}

echo "readback-run DIR $today DAYS_AHEAD; window from 10 days back; best of $runs"
printf '%8s %6s %11s %12s %8s %7s %12s %8s %7s\n' records days occurrences appointments \
    "read s" "cpu s" "us/appoint." "peak MB" "B/appt"
for records in "${sizes[@]}"; do
    mkdir -p "$work/$records"
    describe "$records" >"$work/$records/description.json"
    perl "$make_datebook" "$work/$records/description.json" "$work/$records/DatebookDB.pdb"
    for days in "${windows[@]}"; do
        read -r occurrences appointments < <("$runner" "$work/$records" "$today" "$days")
        measure "$runner" "$work/$records" "$today" "$days"
        awk -v records="$records" -v days="$days" -v occurrences="$occurrences" \
            -v appointments="$appointments" -v read="$seconds" -v cpu="$cpu" -v peak_kb="$peak_kb" \
            'BEGIN {
                printf "%8d %6d %11d %12d %8.3f %7.2f %12.3f %8.1f %7.0f\n", records, days,
                    occurrences, appointments, read, cpu, read * 1e6 / appointments,
                    peak_kb * 1024 / 1e6, peak_kb * 1024 / appointments
            }'
    done
done
echo "Goals: the time per appointment flat across sizes and windows (linear in what is produced);"
echo "at most 64 bytes of peak memory per appointment (B/appt) for the large windows."
