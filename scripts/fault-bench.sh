#!/usr/bin/env bash
# The random fault benches of the bus jobs, with as many seeds as asked: the in-process bench
# (a backup, a compare and a restore over three simulated instruments a seed, each checked
# against the same job on a clean line) and the one over raduzeze-sim and raduzeze-bus.
#   scripts/fault-bench.sh [--seeds N] [--e2e-seeds M]
# Defaults: 500 seeds in process, 20 over the real simulator (about 9 s a seed). CTest runs
# both with a few seeds; a failing seed is printed with the fault mix or the command lines
# that reproduce it.
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=500
e2e_seeds=20
while [ $# -gt 0 ]; do
    case "$1" in
    --seeds) seeds=${2:?--seeds needs a number}; shift 2 ;;
    --e2e-seeds) e2e_seeds=${2:?--e2e-seeds needs a number}; shift 2 ;;
    *) echo "usage: $0 [--seeds N] [--e2e-seeds M]" >&2; exit 2 ;;
    esac
done
for n in "$seeds" "$e2e_seeds"; do
    [[ "$n" =~ ^[0-9]+$ ]] || { echo "not a number of seeds: $n" >&2; exit 2; }
done
scripts/build.sh test_job_faults test_job_faults_e2e raduzeze-sim raduzeze-bus
status=0
if [ "$seeds" -gt 0 ]; then
    RZ_FAULT_SEEDS=$seeds build/tests/test_job_faults || status=1
fi
if [ "$e2e_seeds" -gt 0 ]; then
    QT_QPA_PLATFORM=offscreen RZ_FAULT_SEEDS_E2E=$e2e_seeds build/tests/test_job_faults_e2e || status=1
fi
exit $status
