#!/usr/bin/env bash
# The layers of src/ include only themselves and the layers below them, and only the window's
# own layer sees the window's generated form. The analyser's domain knows no widgets: no file
# it includes, directly or through the project's headers below it, includes a widget header.
# usage: layers.sh SRC_FOLDER QTWIDGETS_INCLUDE_FOLDER
set -euo pipefail
src=$1
widgets=$2
[ -d "$widgets" ] || { echo "no QtWidgets headers at $widgets"; exit 2; }
declare -A allowed=(
  [platform]="platform"
  [link]="link platform"
  [analyser]="analyser link platform"
  [controls]="controls analyser link platform"
  [testctl]="testctl controls analyser link platform"
  [report]="report analyser link platform"
  [display]="display controls analyser link platform"
)
status=0
for layer in "${!allowed[@]}"; do
  [ -d "$src/$layer" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    [[ $hit =~ \#include\ \"([a-z]+)/ ]] && included=${BASH_REMATCH[1]}
    if [[ " ${allowed[$layer]} " != *" $included "* ]]; then
      echo "$file includes from $included/, above $layer/"
      status=1
    fi
  done < <(grep -HE '^#include "[a-z]+/' "$src/$layer"/* 2>/dev/null || true)
  if grep -l 'ui_KR5800main.h' "$src/$layer"/* 2>/dev/null; then
    echo "^ includes the window's form outside app/"
    status=1
  fi
done

# Every project file the analyser's files reach through their includes, each with the file
# that first included it.
declare -A via=()
queue=()
for file in "$src"/analyser/*; do
  via[$file]=""
  queue+=("$file")
done
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while IFS= read -r header; do
    next="$src/$header"
    if [ -f "$next" ] && [ -z "${via[$next]+set}" ]; then
      via[$next]=$file
      queue+=("$next")
    fi
  done < <(sed -nE 's/^#include "([a-z]+\/[^"]+)".*/\1/p' "$file")
done
for file in "${!via[@]}"; do
  while IFS= read -r qt; do
    if [ -f "$widgets/$qt" ]; then
      chain=$file
      from=${via[$file]}
      while [ -n "$from" ]; do
        chain="$from > $chain"
        from=${via[$from]}
      done
      echo "the analyser's domain includes the widget header <$qt>: $chain"
      status=1
    fi
  done < <(sed -nE 's/^#include <(Q[A-Za-z]+)>.*/\1/p' "$file")
done
exit $status
