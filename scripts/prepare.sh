# What ./play and ./test have in common: installing packages and building a preset. Source it, do not run it.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

say() { printf '==> %s\n' "$*" >&2; }

install_packages() {
    local wanted missing=() package as_root=()
    mapfile -t wanted < <(grep -Ev '^\s*(#|$)' "$root/apt-packages.txt")
    if ! command -v apt-get >/dev/null; then
        say "This system has no apt. Make sure that it has the equivalents of: ${wanted[*]}"
        return
    fi

    local installed
    installed=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${wanted[@]}" 2>/dev/null || true)
    for package in "${wanted[@]}"; do
        grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    say "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# build PRESET
build() {
    if [[ ! -f "$root/build/$1/build.ninja" ]]; then
        say "Building '$1' for the first time; this takes a few minutes"
        (cd "$root" && cmake --preset "$1" --log-level=WARNING >/dev/null)
    fi
    (cd "$root" && cmake --build --preset "$1" >&2)
}
