#!/usr/bin/env bash
# Runs store tests that only mean something without root (a read-only directory stops an ordinary
# user, never root) as the unprivileged user "nobody", so they run somewhere even where the test
# command runs as root. Arguments: the store test binary and a GoogleTest filter.
set -euo pipefail
binary="$1"
filter="$2"
if [ "$(id -u)" -ne 0 ]; then
  # Not root: the ordinary run of the store tests already covers these.
  exec "$binary" --gtest_filter="$filter"
fi
if ! command -v setpriv >/dev/null 2>&1; then
  echo "setpriv (util-linux) is missing: ./tools/install-deps.sh test installs it" >&2
  exit 1
fi
# The user's own folder for the test's files, outside the root-owned build tree.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
chown 65534:65534 "$tmp"
output="$(cd "$tmp" && setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$tmp" BUSLINE_TEST_TMP="$tmp" \
  "$binary" --gtest_filter="$filter" 2>&1)" || {
  echo "$output"
  exit 1
}
echo "$output"
# A test that skipped itself did not run as the unprivileged user.
if grep -q "SKIPPED" <<<"$output"; then
  echo "a store test skipped itself under the unprivileged user" >&2
  exit 1
fi
