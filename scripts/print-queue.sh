#!/usr/bin/env bash
# Makes sure the print system runs and has the queue "PDF" (cups-pdf) as its default, so the
# configuration report has a real printer to go to in the tests. Safe to run again: it only
# starts what is not running and adds what is missing.
set -euo pipefail
# lpstat's answers are read below: keep them untranslated.
export LC_ALL=C

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

scheduler_running() {
    lpstat -r 2>/dev/null | grep -q "scheduler is running"
}

# On a machine without systemd (a container, a CI runner) nobody starts the scheduler, and the
# package's own start script may be refused: start it directly.
if ! scheduler_running; then
    if command -v systemctl >/dev/null && [ -d /run/systemd/system ]; then
        $sudo systemctl start cups || true
    fi
fi
if ! scheduler_running; then
    $sudo mkdir -p /run/cups
    $sudo cupsd
fi
for _ in $(seq 50); do
    scheduler_running && break
    sleep 0.2
done
if ! scheduler_running; then
    echo "print-queue.sh: the print scheduler (cupsd) did not start" >&2
    exit 1
fi

if ! lpstat -p PDF >/dev/null 2>&1; then
    $sudo lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
fi
# Enabled and accepting, whatever state an earlier run or a failed job left it in.
$sudo cupsenable PDF
$sudo cupsaccept PDF
if [ "$(lpstat -d 2>/dev/null)" != "system default destination: PDF" ]; then
    $sudo lpadmin -d PDF
fi
lpstat -d
