#!/bin/sh
# pinsave encode then decode gives back the same dictionary, the player record shown as JSON.
set -eu
pinsave=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/in.json" <<'JSON'
{
  "Other": "kept as text",
  "Player": {
    "createTime": "219876543",
    "level": 2,
    "sfxVolumn": 0.800000011920929,
    "language": "中文",
    "hintMap": {
      "1001": 1
    }
  }
}
JSON
"$pinsave" encode "$dir/in.json" "$dir/save.dat"
"$pinsave" decode "$dir/save.dat" > "$dir/out.json"
cmp "$dir/in.json" "$dir/out.json"
# A damaged file is refused with a reason, not half-decoded.
printf 'not a save' > "$dir/bad.dat"
if "$pinsave" decode "$dir/bad.dat" > "$dir/bad.out" 2>&1; then exit 1; fi
grep -q "does not decode" "$dir/bad.out"
# Anything but a regular file is refused at once, never waited on.
mkfifo "$dir/fifo"
mkdir "$dir/folder"
for thing in fifo folder; do
  if timeout 10 "$pinsave" decode "$dir/$thing" > "$dir/$thing.out" 2>&1; then exit 1; fi
  grep -q "cannot read $dir/$thing: not a regular file" "$dir/$thing.out"
done
