# Sourced by the scripts that fetch another machine's packages: apt with a state
# and cache of its own, so the machine's package database is neither read nor
# changed.

# private_apt_init <state dir> <architectures, comma-separated> [<suite>...]
# Sets private_apt, the options that make apt-get and apt-cache use that state.
# With suites, the state knows those suites (binary and source packages) of the
# machine's own Debian mirror, the first one preferred; without, the machine's own
# sources.
private_apt_init() {
  local dir=$1 architectures=$2
  shift 2
  rm -rf "$dir"
  mkdir -p "$dir/state/lists/partial" "$dir/cache/archives/partial"
  : >"$dir/status"
  private_apt=(-o "APT::Architecture=${architectures%%,*}" -o "APT::Architectures=$architectures"
    -o "Dir::State=$dir/state" -o "Dir::State::status=$dir/status" -o "Dir::Cache=$dir/cache" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root)
  if [ $# -gt 0 ]; then
    local mirror keyring=/usr/share/keyrings/debian-archive-keyring.gpg suite
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' |
      awk -v own="$(. /etc/os-release && echo "$VERSION_CODENAME")" '$2 == own { print $1; exit }')
    [ -n "$mirror" ] || { echo "No Debian mirror in the machine's apt sources" >&2; return 1; }
    for suite in "$@"; do
      echo "deb [signed-by=$keyring] $mirror $suite main"
      echo "deb-src [signed-by=$keyring] $mirror $suite main"
    done >"$dir/sources.list"
    private_apt+=(-o "Dir::Etc::SourceList=$dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent
      -o "APT::Default-Release=$1")
  fi
  apt-get "${private_apt[@]}" update -qq
}

# unpack_debs <root> <pattern of package file names to leave out> <package file>...
unpack_debs() {
  local root=$1 leave_out=$2 deb
  shift 2
  mkdir -p "$root"
  for deb in "$@"; do
    [[ "$(basename "$deb")" =~ $leave_out ]] && continue
    dpkg -x "$deb" "$root"
  done
}
