#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
status=0
ctest --output-on-failure -j "$(nproc)" --timeout 900 || status=$?
if ((status)); then
  # The failed cases and their failure lines once more at the end, where a cut log still shows them.
  echo "---- failed test cases ----"
  grep -E '^\[  FAILED  \]|: Failure$|Segmentation|Abort|terminate called|uncaught|^(Expected|Value of|  Actual|Which is)' Testing/Temporary/LastTest.log | tail -n 80 || true
fi
exit "$status"
