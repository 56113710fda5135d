#!/usr/bin/env bash
# The page's budgets (make web-bench): see web_page.py.
set -euo pipefail
exec /usr/bin/python3 "$(dirname "$0")/web_page.py" "${1:?usage: $0 PAGE-FOLDER [RUNS]}" "${2:-5}"
