# bash completion for finder, finder-legacy and finder-device.
# Installed once per command, under the command's name, where bash-completion
# looks for it.

_vorel_find_options='--device --zoom --script --window --screenshot --search --match-case --json --option
--show-options --help --version'
_vorel_find_shared_fields='fileWord fileExcel filePowerPoint filePhoto fileVideoMusic fileAll fileTyped
fileTypedExt taskText mailSender mailRecipients mailSubject mailContent mailDateFilter mailDateDirection
mailDate apptText apptDateFilter apptDateDirection apptDate contactPersonal contactHome contactWork
contactEmailWeb contactNotes contactCategories'
_vorel_find_phone_fields='callMissed callIncoming callOutgoing smsSender smsContent smsDateFilter
smsDateDirection smsDate'
_vorel_find_shared_kinds='all-items file-name tasks appointment contact help email note'
_vorel_find_phone_kinds='sms phone-call'
_vorel_find_import_formats='files vcard ical mbox maildir eml sms-xml'

# The words of $1 that start with the word being completed.
_vorel_find_reply() {
  local IFS=$' \t\n'
  COMPREPLY=($(compgen -W "$1" -- "$2"))
}

_vorel_find_folders() {
  local IFS=$'\n'
  COMPREPLY=($(compgen -d -- "$1"))
}

_vorel_find_files() {
  local IFS=$'\n'
  COMPREPLY=($(compgen -f -- "$1"))
}

_vorel_find_finder() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=
  [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD-1]}
  local kinds=$_vorel_find_shared_kinds fields=$_vorel_find_shared_fields
  if [ "${COMP_WORDS[0]##*/}" != finder-legacy ]; then
    kinds="$kinds $_vorel_find_phone_kinds"
    fields="$fields $_vorel_find_phone_fields"
  fi
  # "--option NAME=VALUE": bash splits the word at "=", so a value after a
  # name arrives as its own words.
  if [ "$cur" = = ] || [ "$prev" = = ]; then
    COMPREPLY=()
    return
  fi
  case $prev in
    --device) _vorel_find_folders "$cur"; return ;;
    --script|--screenshot) _vorel_find_files "$cur"; return ;;
    --zoom) _vorel_find_reply '1 2 3 4 5 6 7 8' "$cur"; return ;;
    --search) _vorel_find_reply "$kinds" "$cur"; return ;;
    --option)
      local name names=
      for name in $fields; do names="$names $name="; done
      _vorel_find_reply "$names" "$cur"
      compopt -o nospace 2>/dev/null
      return ;;
  esac
  if [[ $cur == -* ]]; then
    _vorel_find_reply "$_vorel_find_options -h --" "$cur"
  else
    COMPREPLY=()
  fi
}

_vorel_find_device() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=
  [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD-1]}
  if [ "$COMP_CWORD" -eq 1 ]; then
    _vorel_find_reply 'create import sample restore --help -h --version' "$cur"
    return
  fi
  local command=${COMP_WORDS[1]}
  if [ "$COMP_CWORD" -eq 2 ]; then
    _vorel_find_folders "$cur"
    return
  fi
  case $prev in
    --import) _vorel_find_reply "$_vorel_find_import_formats" "$cur"; return ;;
    --from|--to|--store|--folder|--time-zone)
      if [ "$prev" = --from ]; then _vorel_find_files "$cur"; else COMPREPLY=(); fi
      return ;;
  esac
  if [ "$command" = import ] && [ "$COMP_CWORD" -eq 3 ]; then
    _vorel_find_reply "$_vorel_find_import_formats" "$cur"
    return
  fi
  if [[ $cur == -* ]]; then
    if [ "$command" = create ]; then
      _vorel_find_reply '--from --time-zone --phone --import --to --store --folder' "$cur"
    else
      _vorel_find_reply '--to --store --folder' "$cur"
    fi
    return
  fi
  [ "$command" = sample ] || [ "$command" = restore ] && { COMPREPLY=(); return; }
  _vorel_find_files "$cur"
}

complete -F _vorel_find_finder -o filenames finder finder-legacy
complete -F _vorel_find_device -o filenames finder-device
