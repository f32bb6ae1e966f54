#!/usr/bin/env bash
# The layers of src/ include only themselves and the layers below them, and only the window's
# own layer sees the window's generated form.
# usage: layers.sh SRC_FOLDER
set -euo pipefail
src=$1
declare -A allowed=(
  [platform]="platform"
  [link]="link platform"
  [analyser]="analyser link platform"
  [testctl]="testctl analyser link platform"
  [report]="report analyser link platform"
  [display]="display analyser link platform"
)
status=0
for layer in "${!allowed[@]}"; do
  [ -d "$src/$layer" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    included=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$hit")
    if ! grep -qw -- "$included" <<<"${allowed[$layer]}"; then
      echo "$file includes from $included/, above $layer/"
      status=1
    fi
  done < <(grep -HE '^#include "[a-z]+/' "$src/$layer"/* 2>/dev/null || true)
  if grep -l 'ui_KR5800main.h' "$src/$layer"/* 2>/dev/null; then
    echo "^ includes the window's form outside app/"
    status=1
  fi
done
exit $status
