# Helpers for the scripts that build libraries from Debian's source packages (sourced, not run).
# The source packages need a deb-src entry; when apt has none, one is added for the suites and
# mirrors the machine already uses (root or sudo).

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

# A deb-src line for every deb line the machine has, in the file format it uses.
add_deb_src() {
  local list=/etc/apt/sources.list.d/vantorel-deb-src.sources tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" && "$f" != "$list" ]] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/Enabled: *no/ { gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$tmp"
  done
  if [[ ! -s "$tmp" ]]; then
    rm -f "$tmp"
    echo "debian-source: no apt sources found to add deb-src entries for" >&2
    return 1
  fi
  # One-line entries cannot go into a .sources file; keep them apart.
  if grep -q '^deb-src ' "$tmp"; then
    grep '^deb-src ' "$tmp" | as_root tee /etc/apt/sources.list.d/vantorel-deb-src.list >/dev/null
  fi
  grep -v '^deb-src ' "$tmp" | as_root tee "$list" >/dev/null
  rm -f "$tmp"
  echo "debian-source: added deb-src entries; refreshing the package index"
  as_root apt-get update -qq
}

# DIR NAME[=VERSION]...: downloads the source packages into DIR, adding deb-src entries if apt
# knows none.
download_sources() {
  local dir="$1"; shift
  (cd "$dir" && apt-get source --download-only -qq "$@" 2>/dev/null) || {
    add_deb_src || return 1
    (cd "$dir" && apt-get source --download-only -qq "$@")
  }
}
