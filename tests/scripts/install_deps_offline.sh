#!/usr/bin/env bash
# scripts/install-deps.sh on a machine that has every package: it exits 0
# without calling apt-get, so it works with no package source. An apt-get
# (and a sudo, for a run as a user) put first on PATH fails loudly and leaves
# a mark. A copy of the script with one name dpkg never reports installed
# (a virtual package) must call it: that shows the fake is really reached.
#
#     install_deps_offline.sh path/to/install-deps.sh
set -uo pipefail
script="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin"
cat > "$work/bin/apt-get" <<FAKE
#!/usr/bin/env bash
echo "apt-get \$* called" >> "$work/calls"
echo "fake apt-get: must not be called (\$*)" >&2
exit 100
FAKE
cat > "$work/bin/sudo" <<'FAKE'
#!/usr/bin/env bash
exec "$@"
FAKE
chmod +x "$work/bin/apt-get" "$work/bin/sudo"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for args in "" "--tests"; do
  rm -f "$work/calls"
  PATH="$work/bin:$PATH" bash "$script" $args > "$work/out" 2>&1
  rc=$?
  [ "$rc" -eq 0 ] || { fail "install-deps.sh $args exited $rc"; cat "$work/out"; }
  [ ! -e "$work/calls" ] || { fail "install-deps.sh $args called apt-get:"; cat "$work/calls"; }
done

# The same script with a virtual package name in its list.
sed 's/^  qt6-base-dev /  libqt6serialport6-dev qt6-base-dev /' "$script" > "$work/with-virtual.sh"
grep -q libqt6serialport6-dev "$work/with-virtual.sh" || fail "could not add a name to the list"
rm -f "$work/calls"
PATH="$work/bin:$PATH" bash "$work/with-virtual.sh" > "$work/out" 2>&1
rc=$?
[ "$rc" -ne 0 ] || fail "a missing package did not make the script fail under the fake apt-get"
grep -q "^apt-get update" "$work/calls" 2>/dev/null || fail "a missing package did not reach apt-get"

[ "$failures" -eq 0 ] && echo "install-deps.sh: nothing installed, apt-get not called"
exit $((failures > 0))
