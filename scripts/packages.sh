# Sourced by scripts/run and scripts/test: installs the Debian packages the build needs,
# only when one is missing.
velmora_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libxcb1-dev
  libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  fonts-liberation fonts-noto-mono xvfb xauth imagemagick poppler-utils
)

ensure_packages() {
  local missing=()
  local p
  for p in "${velmora_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# The layout check before each commit (scripts/hooks/pre-commit), in a git checkout only;
# root is the checkout, as the calling script sets it.
enable_hooks() {
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" config core.hooksPath scripts/hooks
  fi
}
