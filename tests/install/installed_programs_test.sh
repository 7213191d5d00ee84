#!/usr/bin/env bash
# Installs the build into a DESTDIR and uses what was installed, from there
# alone, as a person who installed it would: a device made by the installed
# finder-device and searched by both installed programs, a screenshot (the
# window module found from the install location), --help, every manual page
# read by man -l and naming every option, kind and stored option the
# programs take, the bash completion loaded by bash-completion from the
# folder it reads, and the desktop entries checked.
# Usage: installed_programs_test.sh BUILD_DIR
set -uo pipefail
build=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# expect_contains WHAT TEXT NEEDLE
expect_contains() {
  [[ $2 == *"$3"* ]] || fail "$1: \"$3\" is missing"
}

root="$work/root"
if ! DESTDIR="$root" cmake --install "$build" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi
prefix=$(find "$root" -path '*/bin/finder' -printf '%h\n' | head -n 1)
prefix=${prefix%/bin}
[ -n "$prefix" ] || { echo "FAIL: no bin/finder installed" >&2; exit 1; }
share="$prefix/share"

# Nothing of the tests or benchmarks is installed.
unexpected=$(find "$root" -type f \( -name '*_tests*' -o -name '*bench*' -o -name 'fuzz_*' \) -print)
[ -z "$unexpected" ] || fail "test or benchmark files installed: $unexpected"

# The programs run from the install location only: no build folder on the
# way, a data folder of the test's own for the default devices, no display.
export XDG_DATA_HOME="$work/data" HOME="$work/home"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"
cd "$work"
bin="$prefix/bin"

cat >fixture.json <<'EOF'
{"timeZone": "UTC", "contacts": [{"FirstName": "Ann", "LastName": "Lee"}]}
EOF
"$bin/finder-device" create device --from fixture.json || fail "finder-device create"
for program in finder finder-legacy; do
  out=$("$bin/$program" --device device --search contact ann 2>&1)
  [ "$out" = $'Ann Lee\t    ' ] || fail "$program --search contact ann printed: $out"
done

# A screenshot needs the window module, found from the installed program.
"$bin/finder" --device device --screenshot shot.png 2>screenshot.err || fail "screenshot: $(cat screenshot.err)"
[ "$(head -c 8 shot.png 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "screenshot: no PNG"

# Every option of --help, the kinds and the stored options' names are in the
# program's manual page; the options of finder-device in its own.
rendered() { LC_ALL=C MANWIDTH=200 man -l "$share/man/man1/$1.1.gz" 2>"$work/man.err" | col -b; }
for program in finder finder-legacy finder-device; do
  page=$(rendered "$program")
  [ -s "$work/man.err" ] && fail "man -l $program: $(cat "$work/man.err")"
  expect_contains "man $program" "$page" "NAME"
  expect_contains "man $program" "$page" "EXIT STATUS"
  expect_contains "man $program" "$page" "EXAMPLES"
done
# --help without --device names the kinds of the sample device, which has a
# phone: all of this edition's kinds.
for program in finder finder-legacy; do
  help=$("$bin/$program" --help) || fail "$program --help"
  page=$(rendered "$program")
  options=$(grep -oE '^  (--[a-z-]*|-h)' <<<"$help" | tr -d ' ')
  [ "$(wc -l <<<"$options")" -ge 12 ] || fail "$program --help lists too few options: $options"
  for option in $options -h; do
    expect_contains "$program --help" "$help" "$option"
    grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$page" || fail "man $program: option $option is missing"
  done
  kinds=$(sed -n 's/^kinds on this device[^:]*: //p' <<<"$help")
  [ -n "$kinds" ] || fail "$program --help names no kinds"
  IFS=',' read -ra kind_list <<<"$kinds"
  for kind in "${kind_list[@]}"; do expect_contains "man $program" "$page" "${kind# }"; done
  for name in $("$bin/$program" --device device --show-options | cut -d= -f1); do
    expect_contains "man $program" "$page" "$name"
  done
done
page=$(rendered finder-device)
usage=$("$bin/finder-device" --help) || fail "finder-device --help"
for option in $(grep -oE -- '--[a-z-]+|-h\b' <<<"$usage" | sort -u); do
  grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$page" || fail "man finder-device: option $option is missing"
done
for format in $(sed -n 's/^FORMAT: //p' <<<"$usage" | sed 's/ *(.*//' | tr -d ','); do
  expect_contains "man finder-device" "$page" "$format"
done

# bash-completion loads the installed completion by the command's name; it
# offers each edition's kinds in the spellings the program takes, and the
# stored options' names with "=".
complete_words() {  # PROGRAM WORD... : the completions of the last word
  XDG_DATA_DIRS="$share" BASH_COMPLETION_USER_DIR="$work/none" bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    __load_completion "$1" || { echo "no completion for $1" >&2; exit 1; }
    registered=$(complete -p "$1") || exit 1
    function=$(sed -n "s/.* -F \([^ ]*\) .*/\1/p" <<<"$registered")
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort' bash "$@"
}
if [ -f /usr/share/bash-completion/bash_completion ]; then
  [ "$(complete_words finder --search con)" = contact ] || fail "completion of a kind: $(complete_words finder --search con)"
  [ "$(complete_words finder --option fileA)" = fileAll= ] || fail "completion of an option name"
  [ "$(complete_words finder --search s)" = sms ] || fail "finder completes sms"
  [ -z "$(complete_words finder-legacy --search s)" ] || fail "finder-legacy completes a phone kind"
  [ "$(complete_words finder-device import dev vc)" = vcard ] || fail "completion of an import format"
  for program in finder finder-legacy; do
    help=$("$bin/$program" --help)
    taken=$(sed -n 's/^kinds on this device[^:]*: //p' <<<"$help" | tr 'A-Z ' 'a-z-' | tr -d ' ' | tr ',' '\n' |
            sed 's/^-//' | sort)
    [ "$(complete_words "$program" --search '')" = "$taken" ] ||
      fail "$program: completed kinds differ from the program's: $(complete_words "$program" --search '' | tr '\n' ' ')"
    names=$("$bin/$program" --device device --show-options | sed 's/=.*/=/' | sort)
    [ "$(complete_words "$program" --option '')" = "$names" ] || fail "$program: completed option names differ"
  done
else
  fail "bash-completion is not installed"
fi

for entry in "$share"/applications/*.desktop; do
  desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  [ -x "$bin/${exec_line%% *}" ] || fail "$entry starts ${exec_line}, which is not installed"
done
[ "$(ls "$share"/applications/*.desktop | wc -l)" -eq 2 ] || fail "not one desktop entry per edition"
[ -f "$share/icons/hicolor/scalable/apps/vorel-find.svg" ] || fail "no icon"
[ -f "$share/zsh/vendor-completions/_finder" ] || fail "no zsh completion"
[ -f "$share/fish/vendor_completions.d/finder.fish" ] || fail "no fish completion"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "the installed programs work"
