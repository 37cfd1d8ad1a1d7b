# Sourced by ./play and ./check: installs the Debian packages the game and its tests need,
# only those missing, through sudo when not root.
VDX_PACKAGES="cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libglm-dev libopenal-dev libsndfile1-dev libcurl4-openssl-dev
  libssl-dev libpng-dev libjpeg-dev libfreetype-dev libgl1-mesa-dri libegl-mesa0
  xvfb xauth xdotool x11-utils imagemagick xdg-utils fonts-dejavu-core fonts-dejavu-extra ffmpeg"

vdx_install_deps() {
  local missing=""
  for p in $VDX_PACKAGES $*; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing="$missing $p"
    fi
  done
  [ -z "$missing" ] && return 0
  echo "Installing:$missing"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}
