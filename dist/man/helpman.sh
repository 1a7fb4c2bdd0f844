#!/bin/sh
# helpman TEMPLATE PROGRAM DATE OUTPUT: a man page from TEMPLATE with the program's own
# --help put in, so the page cannot drift from it. In the template a line "@SYNOPSIS@" becomes
# the usage lines, "@HELP@" the rest of the --help text as printed, and "@VERSION@" and
# "@DATE@" anywhere become the --version line and DATE.
set -eu
template=$1 program=$2 date=$3 output=$4
name=$(basename "$program")
help=$("$program" --help)
version=$("$program" --version)
case $help in
  [Uu]sage:\ *) ;;
  *) echo "helpman: $name --help does not start with 'usage: '" >&2; exit 1 ;;
esac
HELP=$help VERSION=$version awk -v name="$name" -v date="$date" '
  # Text as roff reads it literally, in no-fill mode.
  function roff(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (s ~ /^[.'"'"']/) s = "\\&" s
    return s
  }
  BEGIN {
    n = split(ENVIRON["HELP"], lines, "\n")
    sub(/^[Uu]sage: */, "", lines[1])
    synopsis = ".nf\n\\fB" name "\\fR" roff(substr(lines[1], length(name) + 1)) "\n"
    i = 2
    while (i <= n && lines[i] ~ ("^ +" name "( |$)")) {
      s = lines[i]
      sub(/^ +/, "", s)
      synopsis = synopsis "\\fB" name "\\fR" roff(substr(s, length(name) + 1)) "\n"
      i++
    }
    synopsis = synopsis ".fi"
    while (i <= n && lines[i] ~ /^[ \t]*$/) i++
    last = n
    while (last >= i && lines[last] ~ /^[ \t]*$/) last--
    body = ".nf"
    for (; i <= last; i++) body = body "\n" roff(lines[i])
    body = body "\n.fi"
    version = ENVIRON["VERSION"]
  }
  $0 == "@SYNOPSIS@" { print synopsis; next }
  $0 == "@HELP@" { print body; next }
  { gsub(/@VERSION@/, version); gsub(/@DATE@/, date); print }
' "$template" > "$output"
