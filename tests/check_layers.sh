#!/usr/bin/env bash
# Fails when a source file includes a header of a library that its own library may not use.
# The allowed uses are the "layers" block of src/README.md.
set -u
root=${1:?project root}
readme="$root/src/README.md"
declare -A allowed
folders=()
while IFS= read -r line; do
  folder=${line%%:*}
  folder=$(echo "$folder" | xargs)
  [[ -z "$folder" ]] && continue
  allowed[$folder]=" $(echo "${line#*:}" | xargs) "
  folders+=("$folder")
done < <(sed -n '/^```layers$/,/^```$/p' "$readme" | sed '1d;$d')

if ((${#folders[@]} == 0)); then
  echo "no layers block in $readme"
  exit 1
fi

# The library folder that owns a path below src/: the longest listed folder that prefixes it.
owner() {
  local rel=$1 best=""
  for f in "${folders[@]}"; do
    if [[ "$rel" == "$f" || "$rel" == "$f/"* ]] && ((${#f} > ${#best})); then best=$f; fi
  done
  echo "$best"
}

status=0
while IFS= read -r file; do
  rel=${file#"$root/src/"}
  own=$(owner "$(dirname "$rel")")
  if [[ -z "$own" ]]; then
    echo "$rel: folder is not listed in src/README.md"
    status=1
    continue
  fi
  while IFS= read -r inc; do
    target=$(owner "$(dirname "$inc")")
    [[ -z "$target" || "$target" == "$own" ]] && continue
    if [[ "${allowed[$own]}" != *" $target "* ]]; then
      echo "$rel includes \"$inc\": $own may not use $target"
      status=1
    fi
  done < <(grep -oE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' "$file" | sed -E 's/.*"([^"]+)".*/\1/')
  if [[ "$own" != "fw/ui" && "$own" != */ui && "$own" != "editor" && "$own" != "formviews" && \
        "$own" != "svgeditor" && "$own" != "frame" ]] && \
     grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file"; then
    echo "$rel includes Qt below the window layer"
    status=1
  fi
done < <(find "$root/src" -type f \( -name '*.h' -o -name '*.cpp' \))

[[ $status -eq 0 ]] && echo "layers: every include is allowed"
exit $status
